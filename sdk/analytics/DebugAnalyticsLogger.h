#pragma once

#include <string>
#include <string_view>

#include "sdk/analytics/IAnalyticsLogger.h"

namespace Zendrel::Analytics::Loggers {

// A development logger that writes each call as readable text to the information log. The manager does not
// register it. Release builds (NDEBUG) write nothing.
class DebugAnalyticsLogger : public IAnalyticsLogger {
  public:
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const ParameterMap& parameters) override;
    void LogInAppPurchase(const services::StoreProduct& product, const ParameterMap& parameters,
                          bool isRestore) override;
    void LogSpendVirtualCurrency(const std::string& currencyName, double amountSpent,
                                 const std::string& itemGroup, const std::string& itemName,
                                 const std::optional<CurrencyBalance>& balance,
                                 const ParameterMap& parameters) override;
    void LogAdImpression(const AdImpressionData& data, const ParameterMap& parameters) override;
    void SetUserId(const std::optional<std::string>& userId) override;
    void SetUserProperty(const std::string& name, const std::optional<std::string>& value) override;

    // "[DebugAnalyticsLogger] " + message, in development builds only.
    static void Log(std::string_view message);
};

}  // namespace Zendrel::Analytics::Loggers
