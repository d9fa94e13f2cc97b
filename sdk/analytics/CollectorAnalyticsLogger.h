#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "sdk/analytics/AnalyticsSettings.h"
#include "sdk/analytics/IAnalyticsLogger.h"
#include "sdk/analytics/ICollectorNativeBridge.h"

namespace Zendrel::Analytics::Collector {

// Feeds the SDK's own event collector: events as a name and their parameters' JSON text, ad impressions as a
// revenue event. It exists only when the settings enable it, the build has its key and the helper started. It
// never fails its caller: the first failure of a call into the helper is logged as a warning, later ones are
// silent, and the call is lost.
class CollectorAnalyticsLogger : public IAnalyticsLogger {
  public:
    static constexpr const char* AdRevenueEventName = "__ADMON_USER_LEVEL_REVENUE__";

    // Throws std::invalid_argument naming "bridge" when it is missing.
    explicit CollectorAnalyticsLogger(std::shared_ptr<ICollectorNativeBridge> bridge);

    // None unless the settings are there and enabled; otherwise over the platform bridge in the kind of build
    // this is.
    static std::shared_ptr<CollectorAnalyticsLogger> Create(
        const AnalyticsSettings::CollectorSettings* settings);
    // None (with one warning) when the key of this kind of build is empty or the helper does not start.
    static std::shared_ptr<CollectorAnalyticsLogger> Create(
        const AnalyticsSettings::CollectorSettings* settings, std::shared_ptr<ICollectorNativeBridge> bridge,
        bool isDebugBuild);
    static std::shared_ptr<ICollectorNativeBridge> CreatePlatformBridge();
    // Development builds send with the test key; this one is a development build unless NDEBUG is set.
    static bool IsDevelopmentBuild();

    // The helper's device id; none when reading it fails.
    std::optional<std::string> DeviceId();

    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const ParameterMap& parameters) override;
    // Purchases do not go to the collector.
    void LogInAppPurchase(const services::StoreProduct& product, const ParameterMap& parameters,
                          bool isRestore) override;
    // A copy of the caller's map (which stays as it was) with the five entries; the balance as a nested
    // object.
    void LogSpendVirtualCurrency(const std::string& currencyName, double amountSpent,
                                 const std::string& itemGroup, const std::string& itemName,
                                 const std::optional<CurrencyBalance>& balance,
                                 const ParameterMap& parameters) override;
    void LogAdImpression(const AdImpressionData& data, const ParameterMap& parameters) override;
    void SetUserId(const std::optional<std::string>& userId) override;
    void SetUserProperty(const std::string& name, const std::optional<std::string>& value) override;

    // The revenue event's parameters; the fixed entries win over the caller's.
    static AnalyticsParameters AdRevenueParameters(const AdImpressionData& data,
                                                   const AnalyticsParameters* parameters,
                                                   const std::string& fallbackImpressionId);
    static std::optional<std::string> NullIfEmpty(const std::optional<std::string>& text);

    void LogFailure(const std::exception& exception);

  private:
    void Send(const std::string& name, const AnalyticsParameters* parameters);
    template <typename F>
    void Guarded(F&& call);

    std::shared_ptr<ICollectorNativeBridge> _bridge;
    std::atomic<bool> _loggedFailure{false};
};

}  // namespace Zendrel::Analytics::Collector
