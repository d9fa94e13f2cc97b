/*
 * Plays the part of an analytics backend by recording what it is told and answering as scripted. A
 * logging or user call first writes to the journal, then may throw by script, and only then
 * changes the stored state, so a failed call shows in the journal but not in Events or UserId.
 * Instance-id queries take their outcome from a queue first and from the script once it is empty.
 * One mutex guards the script, queue and records, and is released before journal calls, throws
 * from the script and waits.
 */
#include "services/SimAnalyticsService.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/JsonText.h"
#include "services/ServicesConfig.h"
#include "services/SimJournal.h"
#include "services/SimTiming.h"

namespace services {

using Json = nlohmann::ordered_json;

namespace {

Json OptionalText(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

}  // namespace

SimAnalyticsService::Script SimAnalyticsService::Script::FromJson(const Json& section) {
    Script script;
    if (!section.is_object()) return script;
    // An absent key keeps the default id and null means no id. Another type only logs a warning
    // and keeps the default too.
    if (auto it = section.find("instanceId"); it != section.end()) {
        if (it->is_string()) {
            script.instanceId = it->get<std::string>();
        } else if (it->is_null()) {
            script.instanceId.reset();
        } else {
            engine::Log::Warning("[Services] analytics.instanceId must be a text or null");
        }
    }
    script.instanceIdAnswer = SimOutcome::FromJson(section.value("instanceIdAnswer", Json()),
                                                   SimOutcome::Success(), "analytics.instanceIdAnswer");
    script.calls =
        SimOutcome::FromJson(section.value("calls", Json()), SimOutcome::Success(), "analytics.calls");
    return script;
}

std::shared_ptr<SimAnalyticsService> SimAnalyticsService::Create() {
    return Create(Script{});
}

std::shared_ptr<SimAnalyticsService> SimAnalyticsService::Create(Script script) {
    // The constructor is private, so std::make_shared cannot call it. The object must be owned by
    // a shared_ptr because the instance-id query calls shared_from_this.
    return std::shared_ptr<SimAnalyticsService>(new SimAnalyticsService(std::move(script)));
}

std::shared_ptr<SimAnalyticsService> SimAnalyticsService::FromConfig() {
    return Create(Script::FromJson(ServicesConfig::Section("analytics")));
}

// A repeated name keeps its first position but takes the last value: a=1, b=2, a=3 gives
// {"a":3,"b":2}. The events kept for tests hold the full list instead.
Json SimAnalyticsService::ParametersToJson(const std::vector<AnalyticsParameter>& parameters) {
    Json out = Json::object();
    for (const auto& parameter : parameters) {
        Json value;
        if (const auto* text = std::get_if<std::string>(&parameter.value)) {
            value = *text;
        } else if (const auto* integer = std::get_if<int64_t>(&parameter.value)) {
            value = *integer;
        } else {
            value = engine::JsonText::DoubleToJson(std::get<double>(parameter.value));
        }
        out[parameter.name] = std::move(value);
    }
    return out;
}

// Locks _mutex itself, so callers must not hold it yet. Only the Throw kind counts here; Fail,
// Never and a latency have no effect on these calls. With an empty error text, logEvent fails with
// "logEvent failed".
void SimAnalyticsService::ThrowIfScriptedToFail(const char* call) const {
    SimOutcome calls;
    {
        std::lock_guard lock(_mutex);
        calls = _script.calls;
    }
    if (calls.kind == SimOutcome::Kind::Throw) {
        throw std::runtime_error(calls.error.empty() ? std::string(call) + " failed" : calls.error);
    }
}

void SimAnalyticsService::LogEvent(const std::string& name) {
    SimJournal::Record("analytics.log_event", Json{{"name", name}});
    ThrowIfScriptedToFail("logEvent");
    std::lock_guard lock(_mutex);
    // No parameter list at all, which stays distinct from the other overload called with an empty
    // list.
    _events.push_back({name, std::nullopt});
}

void SimAnalyticsService::LogEvent(const std::string& name,
                                   const std::vector<AnalyticsParameter>& parameters) {
    SimJournal::Record("analytics.log_event",
                       Json{{"name", name}, {"parameters", ParametersToJson(parameters)}});
    ThrowIfScriptedToFail("logEvent");
    std::lock_guard lock(_mutex);
    _events.push_back({name, parameters});
}

void SimAnalyticsService::SetUserId(const std::optional<std::string>& userId) {
    SimJournal::Record("analytics.set_user_id", Json{{"userId", OptionalText(userId)}});
    ThrowIfScriptedToFail("setUserId");
    std::lock_guard lock(_mutex);
    // An empty id is stored as none, while the journal keeps the empty text as it was passed.
    _userId = userId && !userId->empty() ? userId : std::nullopt;
}

void SimAnalyticsService::SetUserProperty(const std::string& name, const std::optional<std::string>& value) {
    SimJournal::Record("analytics.set_user_property", Json{{"name", name}, {"value", OptionalText(value)}});
    ThrowIfScriptedToFail("setUserProperty");
    std::lock_guard lock(_mutex);
    // A property set to no value stays in the map with an empty optional, so tests can tell it
    // from one that was never set.
    _userProperties[name] = value;
}

engine::Task<std::optional<std::string>> SimAnalyticsService::GetAnalyticsInstanceIdAsync() {
    // Keeps the service alive while the coroutine is suspended, even if its slot is emptied
    // meanwhile.
    auto self = shared_from_this();
    SimOutcome outcome;
    std::optional<std::string> id;
    {
        // Outcome and id are taken together under the lock, so SetInstanceId during the latency
        // does not alter this answer. The block ends before the first co_await, because a mutex
        // held across a suspension could block other callers or be unlocked on another thread.
        std::lock_guard lock(_mutex);
        ++_instanceIdQueries;
        if (_instanceIdQueue.empty()) {
            outcome = _script.instanceIdAnswer;
        } else {
            outcome = std::move(_instanceIdQueue.front());
            _instanceIdQueue.pop_front();
        }
        // A queued outcome decides only how the query ends; the id still comes from the script.
        id = _script.instanceId;
    }
    SimJournal::Record("analytics.get_instance_id", Json{{"outcome", SimOutcome::Name(outcome.kind)},
                                                         {"latency", outcome.latencySeconds}});
    const std::string message = outcome.error.empty() ? "Instance id query failed" : outcome.error;
    // Throw fails before any wait, whereas Fail below comes after the latency: with 2 seconds
    // scripted, Fail waits them out and then throws the same message.
    if (outcome.kind == SimOutcome::Kind::Throw) throw std::runtime_error(message);
    if (outcome.kind == SimOutcome::Kind::Never) {
        auto pending = SimTiming::Never<std::optional<std::string>>();
        co_return co_await pending;
    }
    auto latency = SimTiming::AfterAsync(outcome.latencySeconds);
    co_await latency;
    if (outcome.kind == SimOutcome::Kind::Fail) throw std::runtime_error(message);
    co_return id;
}

// Returns a copy made under the lock, so a test can walk it while further events arrive.
std::vector<SimAnalyticsService::LoggedEvent> SimAnalyticsService::Events() const {
    std::lock_guard lock(_mutex);
    return _events;
}

std::vector<std::string> SimAnalyticsService::EventNames() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> names;
    for (const auto& event : _events)
        names.push_back(event.name);
    return names;
}

std::optional<std::string> SimAnalyticsService::UserId() const {
    std::lock_guard lock(_mutex);
    return _userId;
}

std::map<std::string, std::optional<std::string>> SimAnalyticsService::UserProperties() const {
    std::lock_guard lock(_mutex);
    return _userProperties;
}

// Counts queries as they start, including those that later fail or stay pending.
int SimAnalyticsService::InstanceIdQueries() const {
    std::lock_guard lock(_mutex);
    return _instanceIdQueries;
}

// Outcomes are used up in the order queued, one per query.
void SimAnalyticsService::QueueInstanceIdAnswer(SimOutcome outcome) {
    std::lock_guard lock(_mutex);
    _instanceIdQueue.push_back(std::move(outcome));
}

void SimAnalyticsService::SetInstanceId(std::optional<std::string> id) {
    std::lock_guard lock(_mutex);
    _script.instanceId = std::move(id);
}

// Replaces the scripted outcome for later calls and leaves what is already recorded as it is.
void SimAnalyticsService::SetCallsOutcome(SimOutcome outcome) {
    std::lock_guard lock(_mutex);
    _script.calls = std::move(outcome);
}

}  // namespace services
