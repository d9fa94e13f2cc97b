/*
 * Stands in for a native collector: it journals calls, fails them by script or by calling thread,
 * and keeps what succeeded for tests. LogEvent, the setters and GetDeviceId share one order:
 * journal, Check, then lock and touch the state. A rejected call therefore shows in the journal
 * but changes nothing that the test accessors return. Check takes the non-recursive mutex itself,
 * so it must run before the caller locks.
 */
#include "services/SimCollectorNative.h"

#include <stdexcept>
#include <utility>

#include "engine/core/MainThread.h"
#include "services/ServicesConfig.h"
#include "services/SimJournal.h"

namespace services {

using Json = nlohmann::ordered_json;

SimCollectorNative::Script SimCollectorNative::Script::FromJson(const Json& section) {
    Script script;
    if (!section.is_object()) return script;
    script.initialize = SimOutcome::FromJson(section.value("initialize", Json()), SimOutcome::Success(),
                                             "collector.initialize");
    // A deviceId that is absent or not a text keeps the default, without a warning.
    if (auto it = section.find("deviceId"); it != section.end() && it->is_string()) {
        script.deviceId = it->get<std::string>();
    }
    script.calls =
        SimOutcome::FromJson(section.value("calls", Json()), SimOutcome::Success(), "collector.calls");
    return script;
}

std::shared_ptr<SimCollectorNative> SimCollectorNative::Create() {
    return Create(Script{});
}

std::shared_ptr<SimCollectorNative> SimCollectorNative::Create(Script script) {
    return std::shared_ptr<SimCollectorNative>(new SimCollectorNative(std::move(script)));
}

std::shared_ptr<SimCollectorNative> SimCollectorNative::FromConfig() {
    return Create(Script::FromJson(ServicesConfig::Section("collector")));
}

// The thread test comes first, so a foreign thread gets the attachment error even when calls are
// scripted to throw. Otherwise the scripted error is used, or one built from the name, such as
// "logEvent failed".
void SimCollectorNative::Check(const char* call) const {
    std::lock_guard lock(_mutex);
    if (!engine::MainThread::IsMainThread() && !_attached.contains(std::this_thread::get_id())) {
        throw std::runtime_error(std::string(call) + ": the calling thread is not attached to the Java VM");
    }
    if (_script.calls.kind == SimOutcome::Kind::Throw) {
        throw std::runtime_error(_script.calls.error.empty() ? std::string(call) + " failed"
                                                             : _script.calls.error);
    }
}

// Does not go through Check, so neither the calling thread nor the calls outcome matters here.
bool SimCollectorNative::Initialize(const CollectorInitializeArguments& arguments) {
    SimOutcome outcome;
    {
        std::lock_guard lock(_mutex);
        outcome = _script.initialize;
    }
    // Any kind but Succeed answers false, apart from Throw, which leaves below without returning.
    const bool ready = outcome.kind == SimOutcome::Kind::Succeed;
    Json priority = Json::array();
    for (const auto& name : arguments.priorityEvents)
        priority.push_back(name);
    // Written before the throw so that failed attempts show too. The key is reduced to whether one
    // was given.
    SimJournal::Record("collector.initialize", Json{{"hasApiKey", !arguments.apiKey.empty()},
                                                    {"endpoint", arguments.endpoint},
                                                    {"priorityEvents", priority},
                                                    {"flushIntervalMillis", arguments.flushIntervalMillis},
                                                    {"sessionTimeoutMillis", arguments.sessionTimeoutMillis},
                                                    {"outcome", SimOutcome::Name(outcome.kind)}});
    if (outcome.kind == SimOutcome::Kind::Throw) {
        throw std::runtime_error(outcome.error.empty() ? "initialize failed" : outcome.error);
    }
    std::lock_guard lock(_mutex);
    // Reached on a false answer as well, so Initializations() includes attempts that were not
    // ready but not those that threw.
    _initializations.push_back(arguments);
    return ready;
}

void SimCollectorNative::LogEvent(const std::string& name, const std::string& paramsJson) {
    SimJournal::Record("collector.log_event", Json{{"name", name}, {"params", paramsJson}});
    Check("logEvent");
    std::lock_guard lock(_mutex);
    _events.push_back({name, paramsJson});
}

void SimCollectorNative::SetUserId(const std::string& userId) {
    SimJournal::Record("collector.set_user_id", Json{{"userId", userId}});
    Check("setUserId");
    std::lock_guard lock(_mutex);
    _userId = userId;
}

void SimCollectorNative::SetUserProperty(const std::string& name, const std::string& value) {
    SimJournal::Record("collector.set_user_property", Json{{"name", name}, {"value", value}});
    Check("setUserProperty");
    std::lock_guard lock(_mutex);
    // An empty value removes the property: setting "level" to "3" and then to "" leaves no "level"
    // entry. Removing an unknown name does nothing.
    if (value.empty()) {
        _userProperties.erase(name);
    } else {
        _userProperties[name] = value;
    }
}

std::string SimCollectorNative::GetDeviceId() {
    SimJournal::Record("collector.get_device_id", Json::object());
    Check("getDeviceId");
    std::lock_guard lock(_mutex);
    return _script.deviceId;
}

void SimCollectorNative::AttachCurrentThread() {
    std::lock_guard lock(_mutex);
    // A set, so attaching the same thread again changes nothing. Entries are not removed, so the
    // thread stays attached for the life of this object.
    _attached.insert(std::this_thread::get_id());
}

// Replaces only the outcome that Check reads. The initialize outcome stays as scripted.
void SimCollectorNative::SetCallsOutcome(SimOutcome outcome) {
    std::lock_guard lock(_mutex);
    _script.calls = std::move(outcome);
}

std::vector<SimCollectorNative::LoggedEvent> SimCollectorNative::Events() const {
    std::lock_guard lock(_mutex);
    return _events;
}

std::vector<CollectorInitializeArguments> SimCollectorNative::Initializations() const {
    std::lock_guard lock(_mutex);
    return _initializations;
}

std::string SimCollectorNative::UserId() const {
    std::lock_guard lock(_mutex);
    return _userId;
}

std::map<std::string, std::string> SimCollectorNative::UserProperties() const {
    std::lock_guard lock(_mutex);
    return _userProperties;
}

// Counts distinct threads that attached themselves. The main thread passes Check without
// attaching, so it is included only if it did so anyway.
size_t SimCollectorNative::AttachedThreadCount() const {
    std::lock_guard lock(_mutex);
    return _attached.size();
}

}  // namespace services
