/*
 * Plays an attribution client from a script: reporting calls are journaled and kept for tests,
 * then fail if told to, and registered handlers get one scripted answer. That answer needs both
 * initialisation and a handler, in either order, so SetInitialized and
 * RegisterDeviceAttributionHandler both end in ScheduleAnswerIfReady. One non-recursive mutex
 * guards the state apart from the atomic initialised flag, and helpers lock it themselves, so no
 * method may call them while holding it. Timers hold weak pointers and do nothing once the service
 * is gone.
 */
#include "services/SimAttributionService.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/JsonText.h"
#include "services/ServicesConfig.h"
#include "services/SimClientThread.h"
#include "services/SimJournal.h"
#include "services/SimTiming.h"

namespace services {

using Json = nlohmann::ordered_json;

namespace {

// An absent member falls back silently, a bad one with a warning: with a fallback of 0.5, -1 or
// "2" gives 0.5, while 0 is accepted.
double ReadSeconds(const Json& section, const char* member, double fallback) {
    auto it = section.find(member);
    if (it == section.end()) return fallback;
    // The type test must come first, since get<double>() throws on a text.
    if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0.0)
        return it->get<double>();
    engine::Log::Warning(std::string("[Services] attribution.") + member +
                         " must be a number of seconds, 0 or more");
    return fallback;
}

}  // namespace

Json AttributionAdRevenue::ToJson() const {
    Json out{{"adPlatform", adPlatform},
             {"currency", currency},
             {"revenue", engine::JsonText::DoubleToJson(revenue)},
             {"extra", extra}};
    // Pointers avoid copying the optionals. The table's order is the order of the keys in the
    // output, because ordered_json keeps insertion order.
    const std::pair<const char*, const std::optional<std::string>*> details[] = {
        {"impressionId", &impressionId}, {"adType", &adType},         {"placementName", &placementName},
        {"networkName", &networkName},   {"adUnitName", &adUnitName}, {"adUnitId", &adUnitId},
        {"precision", &precision}};
    for (const auto& [name, value] : details) {
        // The first star reaches the optional, the second its text. An unset detail is left out
        // rather than written as null.
        if (*value) out[name] = **value;
    }
    return out;
}

SimAttributionService::Script SimAttributionService::Script::FromJson(const Json& section) {
    Script script;
    // section.value() below throws on anything but an object, so other input returns the defaults
    // here.
    if (!section.is_object()) return script;
    script.initializeAfterSeconds = ReadSeconds(section, "initializeAfter", script.initializeAfterSeconds);
    script.answerAfterSeconds = ReadSeconds(section, "answerAfter", script.answerAfterSeconds);
    // Absent and null both leave the optional empty, and then no answer is ever scheduled. An
    // empty object still counts as an answer.
    if (auto it = section.find("attribution"); it != section.end()) {
        if (it->is_object()) {
            script.attribution = *it;
        } else if (!it->is_null()) {
            engine::Log::Warning("[Services] attribution.attribution must be an object or null");
        }
    }
    script.calls =
        SimOutcome::FromJson(section.value("calls", Json()), SimOutcome::Success(), "attribution.calls");
    return script;
}

std::shared_ptr<SimAttributionService> SimAttributionService::Create() {
    return Create(Script{});
}

std::shared_ptr<SimAttributionService> SimAttributionService::Create(Script script) {
    // The constructor is private, so make_shared cannot reach it. Start must wait until the
    // shared_ptr exists, because weak_from_this() is empty before that.
    auto service = std::shared_ptr<SimAttributionService>(new SimAttributionService(std::move(script)));
    service->Start();
    return service;
}

std::shared_ptr<SimAttributionService> SimAttributionService::FromConfig() {
    return Create(Script::FromJson(ServicesConfig::Section("attribution")));
}

void SimAttributionService::Start() {
    double delay = 0.0;
    {
        std::lock_guard lock(_mutex);
        delay = _script.initializeAfterSeconds;
    }
    // If a test has already set the flag when the timer fires, SetInitialized sees no change and
    // does nothing.
    SimTiming::After(delay, [weak = weak_from_this()] {
        if (auto self = weak.lock()) self->SetInitialized(true);
    });
}

void SimAttributionService::Record(const char* kind, Json fields) {
    // The journal gets the fields before they are moved into _calls, and outside the lock.
    SimJournal::Record(std::string("attribution.") + kind, fields);
    std::lock_guard lock(_mutex);
    _calls.push_back({kind, std::move(fields)});
}

// Copies the outcome under the lock on each call, so SetCallsOutcome takes effect from the next
// one. Kinds other than Throw let the call pass. Without a scripted error the text is built from
// the name: "event" gives "event failed".
void SimAttributionService::ThrowIfScriptedToFail(const char* call) const {
    SimOutcome calls;
    {
        std::lock_guard lock(_mutex);
        calls = _script.calls;
    }
    if (calls.kind == SimOutcome::Kind::Throw) {
        throw std::runtime_error(calls.error.empty() ? std::string(call) + " failed" : calls.error);
    }
}

void SimAttributionService::Event(const std::string& name) {
    // Recording comes before both checks, so an event that throws still appears in the journal,
    // Calls() and EventNames().
    Record("event", Json{{"name", name}});
    ThrowIfEventFails(name);
    ThrowIfScriptedToFail("event");
}

void SimAttributionService::Event(const std::string& name, const Json& parameters) {
    Record("event", Json{{"name", name}, {"parameters", parameters}});
    // The check by name runs first, so its message wins when the calls outcome would throw too.
    ThrowIfEventFails(name);
    ThrowIfScriptedToFail("event");
}

void SimAttributionService::ThrowIfEventFails(const std::string& name) const {
    std::lock_guard lock(_mutex);
    if (_failingEvents.count(name) != 0) throw std::runtime_error("event " + name + " failed");
}

// Names form a set: marking one twice is the same as once, and a single false clears it.
void SimAttributionService::SetEventFails(const std::string& name, bool fails) {
    std::lock_guard lock(_mutex);
    if (fails)
        _failingEvents.insert(name);
    else
        _failingEvents.erase(name);
}

void SimAttributionService::InAppPurchase(const StoreProduct& product, const Json& parameters,
                                          bool isRestore) {
    Record("purchase",
           Json{{"product", product.ToJson()}, {"parameters", parameters}, {"isRestore", isRestore}});
    // The failure text uses the call's name, the journal its own kind: "inAppPurchase failed"
    // against "attribution.purchase".
    ThrowIfScriptedToFail("inAppPurchase");
}

void SimAttributionService::AdRevenue(const AttributionAdRevenue& record) {
    Record("ad_revenue", Json{{"record", record.ToJson()}});
    ThrowIfScriptedToFail("adRevenue");
}

void SimAttributionService::SetCustomUserId(const std::string& userId) {
    Record("set_custom_user_id", Json{{"userId", userId}});
    // Throws before the assignment, so a failed call leaves the previous user id in place.
    ThrowIfScriptedToFail("setCustomUserId");
    std::lock_guard lock(_mutex);
    _customUserId = userId;
}

void SimAttributionService::UnsetCustomUserId() {
    Record("unset_custom_user_id", Json::object());
    ThrowIfScriptedToFail("unsetCustomUserId");
    std::lock_guard lock(_mutex);
    _customUserId.reset();
}

void SimAttributionService::SetGlobalProperty(const std::string& name, const std::string& value,
                                              bool overrideExisting) {
    Record("set_global_property", Json{{"name", name}, {"value", value}, {"override", overrideExisting}});
    ThrowIfScriptedToFail("setGlobalProperty");
    std::lock_guard lock(_mutex);
    // With "a" at "1", setting "2" without override keeps "1", and with override stores "2". The
    // call is recorded either way.
    if (overrideExisting || !_globalProperties.contains(name)) _globalProperties[name] = value;
}

void SimAttributionService::UnsetGlobalProperty(const std::string& name) {
    Record("unset_global_property", Json{{"name", name}});
    ThrowIfScriptedToFail("unsetGlobalProperty");
    std::lock_guard lock(_mutex);
    _globalProperties.erase(name);
}

void SimAttributionService::RegisterDeviceAttributionHandler(DeviceAttributionHandler handler) {
    Record("register_handler", Json::object());
    // An empty handler is journaled but not stored, so it neither counts in HandlerCount nor
    // triggers an answer.
    if (!handler) return;
    {
        std::lock_guard lock(_mutex);
        _handlers.push_back(std::move(handler));
    }
    ScheduleAnswerIfReady();
}

void SimAttributionService::SetInitialized(bool initialized) {
    // exchange returns the old value in one atomic step, so of several threads setting true only
    // one goes on to journal and schedule.
    const bool was = _initialized.exchange(initialized);
    if (!initialized || was) return;
    SimJournal::Record("attribution.initialized", Json::object());
    ScheduleAnswerIfReady();
}

void SimAttributionService::ScheduleAnswerIfReady() {
    Json answer;
    double delay = 0.0;
    {
        std::lock_guard lock(_mutex);
        // _answerScheduled is set under the same lock as this test, so two racing callers cannot
        // both schedule. Nothing resets it: going uninitialised and back brings no second scripted
        // answer.
        if (_answerScheduled || !_initialized.load() || _handlers.empty() || !_script.attribution) return;
        _answerScheduled = true;
        answer = *_script.attribution;
        delay = _script.answerAfterSeconds;
    }
    SimTiming::After(delay, [weak = weak_from_this(), answer = std::move(answer)] {
        if (auto self = weak.lock()) self->DeliverAttribution(answer);
    });
}

void SimAttributionService::DeliverAttribution(const Json& attributionInfo) {
    std::vector<DeviceAttributionHandler> handlers;
    {
        std::lock_guard lock(_mutex);
        // The list is read at delivery, so a handler registered while the answer was pending still
        // gets it. The copy lets the lock go first: a handler that reports an event needs the
        // mutex from another thread, while this one waits for it.
        handlers = _handlers;
    }
    SimJournal::Record("attribution.answer", Json{{"attribution", attributionInfo}});
    // Capturing by reference works because Run returns only after the thread has ended.
    SimClientThread::Run([&] {
        // Each handler has its own SafeCall, so that one failing does not keep the answer from the
        // rest.
        for (const auto& handler : handlers)
            engine::SafeCall("attribution handler", [&] { handler(attributionInfo); });
    });
}

void SimAttributionService::SetCallsOutcome(SimOutcome outcome) {
    std::lock_guard lock(_mutex);
    _script.calls = std::move(outcome);
}

std::vector<SimAttributionService::Call> SimAttributionService::Calls() const {
    std::lock_guard lock(_mutex);
    return _calls;
}

std::vector<std::string> SimAttributionService::EventNames() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> names;
    for (const auto& call : _calls) {
        // Both Event overloads record this kind, so events with and without parameters appear in
        // call order, repeats included.
        if (call.kind == "event") names.push_back(call.fields.value("name", std::string()));
    }
    return names;
}

std::optional<std::string> SimAttributionService::CustomUserId() const {
    std::lock_guard lock(_mutex);
    return _customUserId;
}

std::map<std::string, std::string> SimAttributionService::GlobalProperties() const {
    std::lock_guard lock(_mutex);
    return _globalProperties;
}

size_t SimAttributionService::HandlerCount() const {
    std::lock_guard lock(_mutex);
    return _handlers.size();
}

}  // namespace services
