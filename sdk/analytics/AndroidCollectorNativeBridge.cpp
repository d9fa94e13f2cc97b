/*
 * Passes collector calls on to a shared native helper, turning missing optional texts into empty
 * strings and intervals from seconds into whole milliseconds. Calls that may come from other
 * threads go through AttachIfNeeded first and then through Bridge(), which throws when there is no
 * helper. The thread that constructs the object is remembered as the main thread, so it has to be
 * built there.
 */
#include "sdk/analytics/AndroidCollectorNativeBridge.h"

#include <stdexcept>
#include <utility>

#include "engine/text/NumberFormat.h"
#include "services/AnalyticsServices.h"

namespace Zendrel::Analytics::Collector {
namespace {

int64_t Milliseconds(double seconds) {
    const double millis = engine::NumberFormat::RoundHalfEven(seconds * 1000.0);
    // The test is negated so that NaN fails it too. The limit of 9.2e18 lies just inside the
    // int64_t range, which keeps the cast below defined.
    if (!(millis >= -9.2e18 && millis <= 9.2e18)) throw std::out_of_range("Interval out of range");
    return static_cast<int64_t>(millis);
}

}  // namespace

AndroidCollectorNativeBridge::AndroidCollectorNativeBridge()
    : AndroidCollectorNativeBridge(services::AnalyticsServices::CollectorNative()) {}

// A null bridge is accepted here; the error comes from Bridge() at the first call that needs the
// helper.
AndroidCollectorNativeBridge::AndroidCollectorNativeBridge(std::shared_ptr<services::ICollectorNative> bridge)
    : _bridge(std::move(bridge)), _mainThreadId(std::this_thread::get_id()) {}

services::ICollectorNative& AndroidCollectorNativeBridge::Bridge() const {
    if (!_bridge) throw std::runtime_error("The collector helper class is not available");
    return *_bridge;
}

void AndroidCollectorNativeBridge::AttachIfNeeded() {
    if (std::this_thread::get_id() != _mainThreadId) Bridge().AttachCurrentThread();
}

// Does not attach the thread, so it relies on running on the constructing thread, as it does when
// CollectorAnalyticsLogger::Create builds the platform bridge. An interval out of range throws
// before the helper is called.
bool AndroidCollectorNativeBridge::Setup(const CollectorNativeConfig& config) {
    services::CollectorInitializeArguments arguments;
    arguments.apiKey = config.ApiKey;
    arguments.endpoint = config.Endpoint.value_or(std::string());
    arguments.priorityEvents = config.PriorityEvents;
    arguments.flushIntervalMillis = Milliseconds(config.FlushIntervalSeconds);
    arguments.sessionTimeoutMillis = Milliseconds(config.SessionTimeoutSeconds);
    return Bridge().Initialize(arguments);
}

void AndroidCollectorNativeBridge::LogEvent(const std::string& name,
                                            const std::optional<std::string>& paramsJson) {
    AttachIfNeeded();
    Bridge().LogEvent(name, paramsJson.value_or(std::string()));
}

void AndroidCollectorNativeBridge::SetUserId(const std::optional<std::string>& userId) {
    AttachIfNeeded();
    Bridge().SetUserId(userId.value_or(std::string()));
}

void AndroidCollectorNativeBridge::SetUserProperty(const std::string& name,
                                                   const std::optional<std::string>& value) {
    AttachIfNeeded();
    Bridge().SetUserProperty(name, value.value_or(std::string()));
}

std::string AndroidCollectorNativeBridge::DeviceId() {
    AttachIfNeeded();
    return Bridge().GetDeviceId();
}

}  // namespace Zendrel::Analytics::Collector
