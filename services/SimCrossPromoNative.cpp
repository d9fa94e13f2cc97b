/*
 * Answers requests to open a package with a preset result and remembers the names asked for. The
 * result comes from configuration or SetAnswer; one mutex guards it together with the list, so
 * Open and the test methods may run on different threads.
 */
#include "services/SimCrossPromoNative.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "services/ServicesConfig.h"
#include "services/SimJournal.h"

namespace services {

using Json = nlohmann::ordered_json;

std::shared_ptr<SimCrossPromoNative> SimCrossPromoNative::Create(Answer answer) {
    return std::shared_ptr<SimCrossPromoNative>(new SimCrossPromoNative(answer));
}

std::shared_ptr<SimCrossPromoNative> SimCrossPromoNative::FromConfig() {
    const auto section = ServicesConfig::Section("crossPromoNative");
    // A missing "open" keeps NotHandled silently; a value such as 1 or "yes" keeps it with a
    // warning.
    Answer answer = Answer::NotHandled;
    if (auto it = section.find("open"); it != section.end()) {
        if (it->is_boolean()) {
            answer = it->get<bool>() ? Answer::Handled : Answer::NotHandled;
        } else if (it->is_string() && it->get<std::string>() == "throw") {
            answer = Answer::Throw;
        } else {
            engine::Log::Warning("[Services] crossPromoNative.open must be true, false or \"throw\"");
        }
    }
    return Create(answer);
}

bool SimCrossPromoNative::Open(const std::string& packageName) {
    // Copied once under the lock, so the journal entry, the throw and the return value agree even
    // if SetAnswer runs meanwhile.
    Answer answer;
    {
        std::lock_guard lock(_mutex);
        answer = _answer;
        _opened.push_back(packageName);
    }
    const Json journaled = answer == Answer::Throw ? Json("throw") : Json(answer == Answer::Handled);
    SimJournal::Record("crosspromo.open", Json{{"package", packageName}, {"answer", journaled}});
    // Thrown last, so a failed attempt is still in the list and the journal.
    if (answer == Answer::Throw) throw std::runtime_error("CrossPromoAndroid.open failed");
    return answer == Answer::Handled;
}

void SimCrossPromoNative::SetAnswer(Answer answer) {
    std::lock_guard lock(_mutex);
    _answer = answer;
}

std::vector<std::string> SimCrossPromoNative::Opened() const {
    std::lock_guard lock(_mutex);
    return _opened;
}

}  // namespace services
