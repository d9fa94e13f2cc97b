#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "sdk/analytics/IAnalyticsLogger.h"

namespace Zendrel::Analytics {

// Shortcuts for logging an event with a few parameters, and the senders of the user ids.
class IAnalyticsLoggerExtensions {
  public:
    // logger.LogEvent(eventName, {parameter: value}).
    static void LogEvent(IAnalyticsLogger& logger, const std::string& eventName, const std::string& parameter,
                         AnalyticsValue value);
    // otherParameters alternates names and values; each name is taken as its text form and a later equal name
    // replaces the earlier value. An odd count throws InvalidOperationException "Expected an even parameter
    // count" before anything is logged.
    static void LogEvent(IAnalyticsLogger& logger, const std::string& eventName,
                         const std::string& parameter1, AnalyticsValue value1,
                         const std::vector<AnalyticsValue>& otherParameters);
    // A spend as the event "spend_virtual_currency" through logger.LogEvent, its members set over the
    // caller's parameters (the shared map itself when there is one).
    static void LogSpendVirtualCurrencyAsEvent(IAnalyticsLogger& logger, const std::string& currencyName,
                                               double amountSpent, const std::string& itemGroup,
                                               const std::string& itemName,
                                               const std::optional<CurrencyBalance>& balance,
                                               const ParameterMap& parameters);

    // "firebase_id" {"analytics_id": id} once the instance id is known, when it is not empty. The logger must
    // outlive the task.
    static engine::Task<> SendFirebaseIdAsync(IAnalyticsLogger& logger,
                                              engine::CancellationToken cancellationToken);
    // "user_ids" with every known id, when there is at least one. The logger must outlive the task.
    static engine::Task<> SendUserIdsAsync(IAnalyticsLogger& logger,
                                           engine::CancellationToken cancellationToken);
};

}  // namespace Zendrel::Analytics
