/*
 * Simulates a platform dependency check as a coroutine that returns a scripted status, fails or
 * never finishes. Each check takes one queued outcome, or the script's own when the queue is
 * empty, and combines it with the current status. The mutex guards the script, the queue and the
 * call count, so tests can change them while checks are running.
 */
#include "services/SimPlatformDependencyService.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "services/ServicesConfig.h"
#include "services/SimJournal.h"
#include "services/SimTiming.h"

namespace services {

using Json = nlohmann::ordered_json;

SimPlatformDependencyService::Script SimPlatformDependencyService::Script::FromJson(const Json& section) {
    Script script;
    if (!section.is_object()) return script;
    if (auto it = section.find("dependencyStatus"); it != section.end()) {
        // A number is turned into its text, so 1 becomes "1" and the parser deals with a single
        // form of input.
        const std::string text = it->is_string() ? it->get<std::string>() : it->dump();
        if (auto status = ParseDependencyStatus(text)) {
            script.status = *status;
        } else {
            engine::Log::Warning("[Services] platform.dependencyStatus: unknown status " + it->dump());
        }
    }
    script.check =
        SimOutcome::FromJson(section.value("check", Json()), SimOutcome::Success(), "platform.check");
    return script;
}

std::shared_ptr<SimPlatformDependencyService> SimPlatformDependencyService::Create() {
    return Create(Script{});
}

std::shared_ptr<SimPlatformDependencyService> SimPlatformDependencyService::Create(Script script) {
    return std::shared_ptr<SimPlatformDependencyService>(new SimPlatformDependencyService(std::move(script)));
}

std::shared_ptr<SimPlatformDependencyService> SimPlatformDependencyService::FromConfig() {
    return Create(Script::FromJson(ServicesConfig::Section("platform")));
}

engine::Task<DependencyStatus> SimPlatformDependencyService::CheckAndFixDependenciesAsync() {
    // Keeps the service alive while the coroutine is suspended. It needs an object owned by a
    // shared_ptr, which Create provides.
    auto self = shared_from_this();
    SimOutcome outcome;
    DependencyStatus status;
    {
        // The lock ends with this block. Holding it across a co_await would block other callers
        // for the whole latency and could unlock it on a different thread.
        std::lock_guard lock(_mutex);
        ++_calls;
        // A queued outcome serves one check only; once the queue is empty, checks use the script's
        // outcome again.
        if (_queue.empty()) {
            outcome = _script.check;
        } else {
            outcome = std::move(_queue.front());
            _queue.pop_front();
        }
        // The status is taken at the start, so SetStatus during the wait affects later checks and
        // not this one.
        status = _script.status;
    }
    SimJournal::Record("platform.check_dependencies", Json{{"status", ToString(status)},
                                                           {"outcome", SimOutcome::Name(outcome.kind)},
                                                           {"latency", outcome.latencySeconds}});
    const std::string message = outcome.error.empty() ? "Dependency check failed" : outcome.error;
    if (outcome.kind == SimOutcome::Kind::Throw) throw std::runtime_error(message);
    if (outcome.kind == SimOutcome::Kind::Never) co_return co_await SimTiming::Never<DependencyStatus>();
    co_await SimTiming::AfterAsync(outcome.latencySeconds);
    // Fail raises the same error as Throw, but only after the latency has passed.
    if (outcome.kind == SimOutcome::Kind::Fail) throw std::runtime_error(message);
    co_return status;
}

void SimPlatformDependencyService::SetStatus(DependencyStatus status) {
    std::lock_guard lock(_mutex);
    _script.status = status;
}

void SimPlatformDependencyService::QueueCheck(SimOutcome outcome) {
    std::lock_guard lock(_mutex);
    _queue.push_back(std::move(outcome));
}

int SimPlatformDependencyService::CheckCalls() const {
    std::lock_guard lock(_mutex);
    return _calls;
}

}  // namespace services
