#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sdk/analytics/IAnalyticsLogger.h"
#include "services/IAnalyticsService.h"

namespace Zendrel::Analytics::Loggers {

// Reports to the platform family's analytics service. Every call waits for the platform bootstrap gate
// (Platform::FirebaseInitializer): before it opens, calls are kept and replayed in order when it does; when
// it never opens they are never sent. "firebase_id" exists only for the other loggers and never reaches the
// service. Failures of the service pass to the caller. Main thread.
class FirebaseAnalyticsLogger : public IAnalyticsLogger {
  public:
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const ParameterMap& parameters) override;
    // The map's parameters, then "product_id", as the event "iap".
    void LogInAppPurchase(const services::StoreProduct& product, const ParameterMap& parameters,
                          bool isRestore) override;
    // Writes "currency_name", "item_value", "item_group", "item_name" and "balance" into the caller's map (a
    // new one when absent), so the loggers behind see them, then logs "spend_virtual_currency".
    void LogSpendVirtualCurrency(const std::string& currencyName, double amountSpent,
                                 const std::string& itemGroup, const std::string& itemName,
                                 const std::optional<CurrencyBalance>& balance,
                                 const ParameterMap& parameters) override;
    // The service's predefined "ad_impression" event; see AdImpressionParameters.
    void LogAdImpression(const AdImpressionData& data, const ParameterMap& parameters) override;
    void SetUserId(const std::optional<std::string>& userId) override;
    void SetUserProperty(const std::string& name, const std::optional<std::string>& value) override;

    // Sets a user property of the service under the same waiting rule; the attribution logger uses it too.
    static void SetFirebaseUserProperty(const std::string& name, const std::optional<std::string>& value);
    // False only for "firebase_id".
    static bool ShouldLogEvent(const std::string& name);

    // Absent as the text "null", booleans as 1 or 0, integers as 64-bit integers, floating numbers as
    // doubles, everything else (texts, lists, maps, objects) as its text form.
    static services::AnalyticsParameter ToFirebaseParameter(const std::string& key,
                                                            const AnalyticsValue& value);
    // One converted parameter per entry, in order; an absent map adds nothing.
    static void FillFirebaseParameters(std::vector<services::AnalyticsParameter>& list,
                                       const AnalyticsParameters* parameters);
    // The map's parameters, then ad_platform, currency and value (when there is a revenue), ad_format,
    // ad_source, ad_unit_name, lifetime_revenue, ad_impression_id, country, ab_group, segment_name,
    // placement, ad_unit_id and precision; empty texts are left out and ConversionValue is not reported.
    static void FillAdImpressionParameters(std::vector<services::AnalyticsParameter>& list,
                                           const AdImpressionData& data,
                                           const AnalyticsParameters* parameters);
};

}  // namespace Zendrel::Analytics::Loggers
