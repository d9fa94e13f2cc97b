/*
 * Turns analytics calls into calls on a native collector bridge. The Create overloads check the
 * settings, pick the API key for the kind of build, set the bridge up and return a logger only if
 * that succeeds. After that, events of each kind that is forwarded go through Send, which writes
 * the parameters as JSON. Calls into the bridge run inside Guarded, which swallows exceptions and
 * shares one flag so that a single failure is logged per logger.
 */
#include "sdk/analytics/CollectorAnalyticsLogger.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/text/Guid.h"
#include "sdk/analytics/AndroidCollectorNativeBridge.h"
#include "sdk/analytics/CollectorJson.h"

namespace Zendrel::Analytics::Collector {
namespace {

constexpr const char* kTag = "CollectorAnalyticsLogger";

bool HasText(const std::optional<std::string>& text) {
    return text && !text->empty();
}

}  // namespace

CollectorAnalyticsLogger::CollectorAnalyticsLogger(std::shared_ptr<ICollectorNativeBridge> bridge)
    : _bridge(std::move(bridge)) {
    if (!_bridge) throw std::invalid_argument("Value cannot be null. (Parameter 'bridge')");
}

bool CollectorAnalyticsLogger::IsDevelopmentBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

std::shared_ptr<ICollectorNativeBridge> CollectorAnalyticsLogger::CreatePlatformBridge() {
    return std::make_shared<AndroidCollectorNativeBridge>();
}

std::shared_ptr<CollectorAnalyticsLogger> CollectorAnalyticsLogger::Create(
    const AnalyticsSettings::CollectorSettings* settings) {
    // Checked before the platform bridge is created, so a disabled collector never asks for the
    // native helper.
    if (!settings || !settings->Enabled) return nullptr;
    return Create(settings, CreatePlatformBridge(), IsDevelopmentBuild());
}

std::shared_ptr<CollectorAnalyticsLogger> CollectorAnalyticsLogger::Create(
    const AnalyticsSettings::CollectorSettings* settings, std::shared_ptr<ICollectorNativeBridge> bridge,
    bool isDebugBuild) {
    // The settings are checked again because this overload can be called directly with a bridge of
    // the caller's choice.
    if (!settings || !settings->Enabled || !bridge) return nullptr;
    const std::string& key = settings->GetApiKey(isDebugBuild);
    if (key.empty()) {
        // The warning says which kind of key is missing, test or live, and a null logger is
        // returned without calling Setup.
        engine::Log::Warning(std::string("[") + kTag + "] The collector is enabled but has no " +
                             (isDebugBuild ? "test" : "live") +
                             " API key for this build; events are not sent to it.");
        return nullptr;
    }
    CollectorNativeConfig config;
    config.ApiKey = key;
    // An empty endpoint or absent priority list is not copied, so the config keeps its own initial
    // value for it. The Android bridge sends an endpoint without a value as an empty string.
    if (!settings->Endpoint.empty()) config.Endpoint = settings->Endpoint;
    if (settings->PriorityEvents) config.PriorityEvents = *settings->PriorityEvents;
    config.FlushIntervalSeconds = settings->FlushIntervalSeconds;
    // Minutes to seconds in single precision, then widened.
    config.SessionTimeoutSeconds = static_cast<double>(settings->SessionTimeoutMinutes * 60.0f);
    // Setup can also throw, for example when the Android bridge has no helper or an interval is
    // out of range. That is logged and ends in a null logger, just like a false result, so
    // start-up goes on without the collector.
    try {
        if (!bridge->Setup(config)) {
            engine::Log::Warning(std::string("[") + kTag + "] The native collector could not be set up.");
            return nullptr;
        }
    } catch (...) {
        engine::Log::Exception(std::current_exception());
        return nullptr;
    }
    return std::make_shared<CollectorAnalyticsLogger>(std::move(bridge));
}

void CollectorAnalyticsLogger::LogFailure(const std::exception& exception) {
    // exchange sets the flag and returns its old value in one atomic step, so when several threads
    // fail at once only one of them logs.
    if (_loggedFailure.exchange(true)) return;
    engine::Log::Warning(std::string("[") + kTag + "] Native collector call failed: " +
                         engine::ExceptionTypeName(exception) + ": " + exception.what());
}

// Runs the call and lets no exception out of it. Something thrown that is not a std::exception is
// wrapped in a runtime_error, because LogFailure needs a type name and a message.
template <typename F>
void CollectorAnalyticsLogger::Guarded(F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        LogFailure(e);
    } catch (...) {
        LogFailure(std::runtime_error("unknown failure"));
    }
}

// Folds empty text into nullopt so that the bridge sees a single form for "no value".
std::optional<std::string> CollectorAnalyticsLogger::NullIfEmpty(const std::optional<std::string>& text) {
    return HasText(text) ? text : std::nullopt;
}

std::optional<std::string> CollectorAnalyticsLogger::DeviceId() {
    // Stays nullopt if the call throws, since Guarded returns normally in that case.
    std::optional<std::string> id;
    Guarded([&] { id = _bridge->DeviceId(); });
    return id;
}

void CollectorAnalyticsLogger::Send(const std::string& name, const AnalyticsParameters* parameters) {
    // Events without a name and the event "firebase_id" are dropped before any JSON is built.
    if (name.empty() || name == "firebase_id") return;
    // Serialization is inside the guard as well, so a failure there loses the event but does not
    // reach the caller.
    Guarded([&] {
        std::optional<std::string> paramsJson;
        // A null or empty map leaves paramsJson without a value instead of producing "{}".
        if (parameters && !parameters->empty()) paramsJson = CollectorJson::SerializeObject(*parameters);
        _bridge->LogEvent(name, paramsJson);
    });
}

void CollectorAnalyticsLogger::LogEvent(const std::string& name) {
    Send(name, nullptr);
}

void CollectorAnalyticsLogger::LogEvent(const std::string& name, const ParameterMap& parameters) {
    Send(name, parameters.get());
}

void CollectorAnalyticsLogger::LogInAppPurchase(const services::StoreProduct&, const ParameterMap&, bool) {}

void CollectorAnalyticsLogger::LogSpendVirtualCurrency(const std::string& currencyName, double amountSpent,
                                                       const std::string& itemGroup,
                                                       const std::string& itemName,
                                                       const std::optional<CurrencyBalance>& balance,
                                                       const ParameterMap& parameters) {
    // Working on a copy matters because the caller may hand the same shared map to other loggers;
    // a null map starts as an empty one.
    AnalyticsParameters map = parameters ? *parameters : AnalyticsParameters();
    SetSpendVirtualCurrencyParameters(map, currencyName, amountSpent, itemGroup, itemName, balance);
    Send("spend_virtual_currency", &map);
}

// Builds the map in two passes: first the fixed entries from the impression data, then the
// caller's parameters under keys not yet taken. A caller's own "ad_revenue", for instance, is
// ignored, even when the impression has no revenue and 0.0 was used.
AnalyticsParameters CollectorAnalyticsLogger::AdRevenueParameters(const AdImpressionData& data,
                                                                  const AnalyticsParameters* parameters,
                                                                  const std::string& fallbackImpressionId) {
    // Missing and empty text both become an absent value, which CollectorJson leaves out of the
    // event.
    auto optionalText = [](const std::optional<std::string>& text) {
        return HasText(text) ? AnalyticsValue(*text) : AnalyticsValue();
    };
    AnalyticsParameters map;
    // The network is preferred and the mediation platform stands in for it: with an empty
    // AdNetwork and AdPlatform "max", both "ad_platform" and "ad_mediation_platform" are "max".
    map.Set("ad_platform",
            HasText(data.AdNetwork) ? optionalText(data.AdNetwork) : optionalText(data.AdPlatform));
    // Only a missing platform is absent here; an empty one is kept and sent as an empty string,
    // unlike the entries built with optionalText.
    map.Set("ad_mediation_platform", data.AdPlatform ? AnalyticsValue(*data.AdPlatform) : AnalyticsValue());
    map.Set("ad_revenue", data.Revenue.value_or(0.0));
    map.Set("ad_currency", HasText(data.Currency) ? *data.Currency : std::string("USD"));
    map.Set("ad_type", optionalText(data.AdType));
    map.Set("ad_placement_name", optionalText(data.Placement));
    map.Set("ad_unit_id", optionalText(data.AdUnitId));
    map.Set("ad_unit_name", optionalText(data.AdUnitName));
    map.Set("ad_precision", optionalText(data.Precision));
    map.Set("ad_impression_id", HasText(data.ImpressionId) ? *data.ImpressionId : fallbackImpressionId);
    if (parameters) {
        for (const auto& [key, value] : *parameters) {
            if (!map.Contains(key)) map.Set(key, value);
        }
    }
    return map;
}

void CollectorAnalyticsLogger::LogAdImpression(const AdImpressionData& data, const ParameterMap& parameters) {
    std::string fallbackId;
    // The id is made on every call, though it is used only when the impression has none. If making
    // it throws, the event still goes out, with an empty id in that case.
    Guarded([&] { fallbackId = engine::Guid::NewGuid().ToString(); });
    const AnalyticsParameters map = AdRevenueParameters(data, parameters.get(), fallbackId);
    Send(AdRevenueEventName, &map);
}

void CollectorAnalyticsLogger::SetUserId(const std::optional<std::string>& userId) {
    Guarded([&] { _bridge->SetUserId(NullIfEmpty(userId)); });
}

void CollectorAnalyticsLogger::SetUserProperty(const std::string& name,
                                               const std::optional<std::string>& value) {
    // A property without a name is ignored; an empty value is still passed on, as nullopt.
    if (name.empty()) return;
    Guarded([&] { _bridge->SetUserProperty(name, NullIfEmpty(value)); });
}

}  // namespace Zendrel::Analytics::Collector
