/*
 * Forwards each analytics call to the registered loggers in turn through FanOut, to which the Log
 * and Set methods pass a lambda. _version links registration to forwarding: a change to the list
 * raises it, and FanOut compares it after each logger. Nothing is caught on the way, so loggers
 * after a throwing one do not get the call.
 */
#include "sdk/analytics/AggregatedAnalyticsLogger.h"

#include <algorithm>

#include "sdk/core/InvalidOperationException.h"

namespace Zendrel::Analytics::Loggers {

void AggregatedAnalyticsLogger::RegisterLogger(std::shared_ptr<IAnalyticsLogger> logger) {
    // Compared by pointer, so two separate loggers of one type can both be added. A rejected
    // logger leaves _version alone and so does not end a running fan-out.
    if (!logger || std::find(_loggers.begin(), _loggers.end(), logger) != _loggers.end()) return;
    _loggers.push_back(std::move(logger));
    ++_version;
}

bool AggregatedAnalyticsLogger::UnregisterLogger(const std::shared_ptr<IAnalyticsLogger>& logger) {
    auto it = std::find(_loggers.begin(), _loggers.end(), logger);
    if (it == _loggers.end()) return false;
    _loggers.erase(it);
    ++_version;
    return true;
}

// Walks by index because a call may change the vector and invalidate iterators. The check also
// follows the last logger, so its changes throw too. With loggers A, B and C, if B registers D,
// then A and B have had the call when the exception leaves, and C and D have not.
template <typename F>
void AggregatedAnalyticsLogger::FanOut(F&& call) {
    const uint64_t version = _version;
    for (size_t i = 0; i < _loggers.size(); ++i) {
        // Held for the call: a logger that unregisters itself must not die under its own feet.
        std::shared_ptr<IAnalyticsLogger> logger = _loggers[i];
        call(*logger);
        // Comparing sizes would miss a logger that removes one entry and adds another; the version
        // rises by two.
        if (_version != version) {
            throw Core::InvalidOperationException(
                "Collection was modified; enumeration operation may not execute.");
        }
    }
}

void AggregatedAnalyticsLogger::LogEvent(const std::string& name) {
    FanOut([&](IAnalyticsLogger& logger) { logger.LogEvent(name); });
}

void AggregatedAnalyticsLogger::LogEvent(const std::string& name, const ParameterMap& parameters) {
    FanOut([&](IAnalyticsLogger& logger) { logger.LogEvent(name, parameters); });
}

void AggregatedAnalyticsLogger::LogInAppPurchase(const services::StoreProduct& product,
                                                 const ParameterMap& parameters, bool isRestore) {
    FanOut([&](IAnalyticsLogger& logger) { logger.LogInAppPurchase(product, parameters, isRestore); });
}

void AggregatedAnalyticsLogger::LogSpendVirtualCurrency(const std::string& currencyName, double amountSpent,
                                                        const std::string& itemGroup,
                                                        const std::string& itemName,
                                                        const std::optional<CurrencyBalance>& balance,
                                                        const ParameterMap& parameters) {
    FanOut([&](IAnalyticsLogger& logger) {
        logger.LogSpendVirtualCurrency(currencyName, amountSpent, itemGroup, itemName, balance, parameters);
    });
}

void AggregatedAnalyticsLogger::LogAdImpression(const AdImpressionData& data,
                                                const ParameterMap& parameters) {
    FanOut([&](IAnalyticsLogger& logger) { logger.LogAdImpression(data, parameters); });
}

void AggregatedAnalyticsLogger::SetUserId(const std::optional<std::string>& userId) {
    FanOut([&](IAnalyticsLogger& logger) { logger.SetUserId(userId); });
}

void AggregatedAnalyticsLogger::SetUserProperty(const std::string& name,
                                                const std::optional<std::string>& value) {
    FanOut([&](IAnalyticsLogger& logger) { logger.SetUserProperty(name, value); });
}

}  // namespace Zendrel::Analytics::Loggers
