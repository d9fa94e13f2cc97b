/*
 * Takes a set of signals with a request id, picks an outcome and later sends a text reply through
 * NativeMessages. Queued outcomes come before the script's own, and one mutex guards the queue and
 * the list of requests. Reply is static, so a delayed reply needs only the id and error text, not
 * a living object.
 */
#include "services/SimCustomSignalsNative.h"

#include <stdexcept>
#include <utility>

#include "services/NativeMessages.h"
#include "services/ServicesConfig.h"
#include "services/SimJournal.h"
#include "services/SimTiming.h"

namespace services {

using Json = nlohmann::ordered_json;

SimCustomSignalsNative::Script SimCustomSignalsNative::Script::FromJson(const Json& section) {
    Script script;
    if (!section.is_object()) return script;
    // Without a "reply" member a null value is passed on, with success as the default outcome.
    script.reply =
        SimOutcome::FromJson(section.value("reply", Json()), SimOutcome::Success(), "customSignals.reply");
    return script;
}

std::shared_ptr<SimCustomSignalsNative> SimCustomSignalsNative::Create() {
    return Create(Script{});
}

std::shared_ptr<SimCustomSignalsNative> SimCustomSignalsNative::Create(Script script) {
    return std::shared_ptr<SimCustomSignalsNative>(new SimCustomSignalsNative(std::move(script)));
}

std::shared_ptr<SimCustomSignalsNative> SimCustomSignalsNative::FromConfig() {
    return Create(Script::FromJson(ServicesConfig::Section("customSignals")));
}

void SimCustomSignalsNative::SetCustomSignals(const std::string& signalsJson, int64_t requestId) {
    SimOutcome outcome;
    {
        std::lock_guard lock(_mutex);
        if (_queue.empty()) {
            outcome = _script.reply;
        } else {
            outcome = std::move(_queue.front());
            _queue.pop_front();
        }
        // A call that throws is not listed among the requests, though the journal entry below
        // still shows it.
        if (outcome.kind != SimOutcome::Kind::Throw) _requests.push_back({signalsJson, requestId});
    }
    // Written before the switch, so the calls that throw or are never answered leave an entry too.
    SimJournal::Record(
        "custom_signals.set",
        Json{{"id", requestId}, {"signals", signalsJson}, {"outcome", SimOutcome::Name(outcome.kind)}});
    switch (outcome.kind) {
        case SimOutcome::Kind::Throw:
            throw std::runtime_error(outcome.error.empty() ? "setCustomSignals failed" : outcome.error);
        case SimOutcome::Kind::Never:
            return;
        case SimOutcome::Kind::Succeed:
            SimTiming::After(outcome.latencySeconds, [requestId] { Reply(requestId); });
            return;
        case SimOutcome::Kind::Fail: {
            // The default text matters: Reply reads an empty error as acceptance, so a failure
            // without text would otherwise be sent as a success.
            std::string error = outcome.error.empty() ? "Signals rejected" : outcome.error;
            SimTiming::After(outcome.latencySeconds, [requestId, error] { Reply(requestId, error); });
            return;
        }
    }
}

void SimCustomSignalsNative::QueueReply(SimOutcome outcome) {
    std::lock_guard lock(_mutex);
    _queue.push_back(std::move(outcome));
}

void SimCustomSignalsNative::Reply(int64_t requestId, const std::string& error) {
    std::string payload = std::to_string(requestId);
    // The separator appears only with an error: request 7 gives "7" when accepted and "7|Signals
    // rejected" when refused.
    if (!error.empty()) payload += "|" + error;
    SimJournal::Record("custom_signals.reply", Json{{"id", requestId}, {"payload", payload}});
    NativeMessages::Send(kReceiverObject, kReceiverMethod, std::move(payload));
}

std::vector<SimCustomSignalsNative::Request> SimCustomSignalsNative::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

}  // namespace services
