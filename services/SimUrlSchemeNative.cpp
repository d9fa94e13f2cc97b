/*
 * Decides whether a URL can be opened by comparing its scheme with a scripted list, and remembers
 * each URL it was asked about. One mutex guards both the script and the remembered queries, so a
 * test can change the installed schemes or the outcome between calls, from another thread too.
 */
#include "services/SimUrlSchemeNative.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/text/StringUtil.h"
#include "services/ServicesConfig.h"
#include "services/SimJournal.h"

namespace services {

using Json = nlohmann::ordered_json;

SimUrlSchemeNative::Script SimUrlSchemeNative::Script::FromJson(const Json& section) {
    Script script;
    if (!section.is_object()) return script;
    if (auto it = section.find("installed"); it != section.end()) {
        if (it->is_array()) {
            // A bad entry is skipped with a warning and the rest of the list still counts:
            // ["myapp", 3, "https"] installs two schemes.
            for (const auto& scheme : *it) {
                if (scheme.is_string()) {
                    script.installed.push_back(scheme.get<std::string>());
                } else {
                    engine::Log::Warning("[Services] urlScheme.installed: every entry must be a text");
                }
            }
        } else {
            engine::Log::Warning("[Services] urlScheme.installed must be a list of schemes");
        }
    }
    script.calls =
        SimOutcome::FromJson(section.value("calls", Json()), SimOutcome::Success(), "urlScheme.calls");
    return script;
}

std::shared_ptr<SimUrlSchemeNative> SimUrlSchemeNative::Create() {
    return Create(Script{});
}

std::shared_ptr<SimUrlSchemeNative> SimUrlSchemeNative::Create(Script script) {
    return std::shared_ptr<SimUrlSchemeNative>(new SimUrlSchemeNative(std::move(script)));
}

std::shared_ptr<SimUrlSchemeNative> SimUrlSchemeNative::FromConfig() {
    return Create(Script::FromJson(ServicesConfig::Section("urlScheme")));
}

bool SimUrlSchemeNative::CanOpenUrl(const std::string& url) {
    bool answer = false;
    {
        std::lock_guard lock(_mutex);
        // Stored before the outcome is looked at, so Queries also lists the calls that threw.
        _queries.push_back(url);
        // Throw is the one kind that matters here; with a failure, a never or a latency the scheme
        // check below still answers at once.
        if (_script.calls.kind == SimOutcome::Kind::Throw) {
            SimJournal::Record("urlscheme.can_open_url", Json{{"url", url}, {"answer", "throw"}});
            throw std::runtime_error(_script.calls.error.empty() ? "canOpenUrl failed" : _script.calls.error);
        }
        // For "MyApp:open" the scheme is "MyApp", which matches an installed "myapp". The view
        // points into url's own buffer, so it must not be kept past this call.
        const auto colon = url.find(':');
        if (colon != std::string::npos) {
            const std::string_view scheme(url.data(), colon);
            for (const auto& installed : _script.installed) {
                if (engine::EqualsIgnoreCase(installed, scheme)) answer = true;
            }
        }
    }
    SimJournal::Record("urlscheme.can_open_url", Json{{"url", url}, {"answer", answer}});
    return answer;
}

void SimUrlSchemeNative::SetInstalled(std::vector<std::string> schemes) {
    std::lock_guard lock(_mutex);
    _script.installed = std::move(schemes);
}

void SimUrlSchemeNative::SetCallsOutcome(SimOutcome outcome) {
    std::lock_guard lock(_mutex);
    _script.calls = std::move(outcome);
}

// Returns a copy made under the lock, so the caller can walk it while further calls add to the
// list.
std::vector<std::string> SimUrlSchemeNative::Queries() const {
    std::lock_guard lock(_mutex);
    return _queries;
}

}  // namespace services
