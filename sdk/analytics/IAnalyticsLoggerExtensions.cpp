/*
 * Builds parameter maps for common events and hands them to whichever logger the caller passes in;
 * nothing is kept between calls. The plain helpers log before they return, while the two id
 * senders are coroutines that first await the ids and log nothing when none come back.
 */
#include "sdk/analytics/IAnalyticsLoggerExtensions.h"

#include "sdk/analytics/FirebaseId.h"
#include "sdk/analytics/UserIds.h"
#include "sdk/core/InvalidOperationException.h"

namespace Zendrel::Analytics {

void IAnalyticsLoggerExtensions::LogEvent(IAnalyticsLogger& logger, const std::string& eventName,
                                          const std::string& parameter, AnalyticsValue value) {
    logger.LogEvent(eventName, MakeParameters({{parameter, std::move(value)}}));
}

void IAnalyticsLoggerExtensions::LogEvent(IAnalyticsLogger& logger, const std::string& eventName,
                                          const std::string& parameter1, AnalyticsValue value1,
                                          const std::vector<AnalyticsValue>& otherParameters) {
    // Checked before the map is built: a lone name with no value, a count of 1, throws here.
    if (otherParameters.size() % 2 != 0)
        throw Core::InvalidOperationException("Expected an even parameter count");
    auto parameters = MakeParameters({{parameter1, std::move(value1)}});
    // With {"mode", "hard", "level", 3} the pass at i = 0 sets mode to hard and the pass at i = 2
    // sets level to 3.
    for (size_t i = 0; i + 1 < otherParameters.size(); i += 2) {
        // A name that has no text form is stored under the empty key.
        parameters->Set(otherParameters[i].ToText().value_or(std::string()), otherParameters[i + 1]);
    }
    logger.LogEvent(eventName, parameters);
}

void IAnalyticsLoggerExtensions::LogSpendVirtualCurrencyAsEvent(
    IAnalyticsLogger& logger, const std::string& currencyName, double amountSpent,
    const std::string& itemGroup, const std::string& itemName, const std::optional<CurrencyBalance>& balance,
    const ParameterMap& parameters) {
    // Copying the handle shares the map, so a caller that reuses its parameters for another event
    // will find the spend entries in them.
    ParameterMap map = parameters ? parameters : MakeParameters();
    SetSpendVirtualCurrencyParameters(*map, currencyName, amountSpent, itemGroup, itemName, balance);
    logger.LogEvent("spend_virtual_currency", map);
}

engine::Task<> IAnalyticsLoggerExtensions::SendFirebaseIdAsync(IAnalyticsLogger& logger,
                                                               engine::CancellationToken cancellationToken) {
    auto query = UserId::FirebaseId::GetFirebaseAnalyticsIdAsync(std::move(cancellationToken));
    auto id = co_await query;
    if (id && !id->empty()) LogEvent(logger, "firebase_id", "analytics_id", *id);
}

engine::Task<> IAnalyticsLoggerExtensions::SendUserIdsAsync(IAnalyticsLogger& logger,
                                                            engine::CancellationToken cancellationToken) {
    auto gather = UserId::UserIds::GetUserIdsAsync(std::move(cancellationToken));
    auto ids = co_await gather;
    if (ids && !ids->empty()) logger.LogEvent("user_ids", ids);
}

}  // namespace Zendrel::Analytics
