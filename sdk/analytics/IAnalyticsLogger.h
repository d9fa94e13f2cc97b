#pragma once

#include <optional>
#include <string>

#include "sdk/analytics/AdImpressionData.h"
#include "sdk/analytics/AnalyticsParameters.h"
#include "services/StoreProduct.h"

namespace Zendrel::Analytics {

// Every analytics back end, and the manager that fans out to them.
class IAnalyticsLogger {
  public:
    virtual ~IAnalyticsLogger() = default;

    virtual void LogEvent(const std::string& name) = 0;
    // parameters may be absent.
    virtual void LogEvent(const std::string& name, const ParameterMap& parameters) = 0;
    // The analytics side of a store purchase made elsewhere; isRestore when it was restored, not bought now.
    virtual void LogInAppPurchase(const services::StoreProduct& product, const ParameterMap& parameters,
                                  bool isRestore) = 0;
    virtual void LogSpendVirtualCurrency(const std::string& currencyName, double amountSpent,
                                         const std::string& itemGroup, const std::string& itemName,
                                         const std::optional<CurrencyBalance>& balance,
                                         const ParameterMap& parameters) = 0;
    virtual void LogAdImpression(const AdImpressionData& data, const ParameterMap& parameters) = 0;
    // The game's own user id.
    virtual void SetUserId(const std::optional<std::string>& userId) = 0;
    virtual void SetUserProperty(const std::string& name, const std::optional<std::string>& value) = 0;
};

}  // namespace Zendrel::Analytics
