#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sdk/analytics/IAnalyticsLogger.h"

namespace Zendrel::Analytics::Loggers {

// The fan-out list behind the analytics manager: passes every call to each of its loggers in registration
// order. The first logger that fails stops the fan-out and its failure goes to the caller. Main thread; the
// list must not change during a fan-out (a change ends it with InvalidOperationException).
class AggregatedAnalyticsLogger : public IAnalyticsLogger {
  public:
    using LoggerList = std::vector<std::shared_ptr<IAnalyticsLogger>>;
    using const_iterator = LoggerList::const_iterator;

    AggregatedAnalyticsLogger() = default;
    // A copy of the given loggers in their order, duplicates included.
    explicit AggregatedAnalyticsLogger(LoggerList loggers) : _loggers(std::move(loggers)) {}

    // Appends the logger unless this very object is already in the list (or it is null).
    void RegisterLogger(std::shared_ptr<IAnalyticsLogger> logger);
    // Removes the first occurrence; false when there was none.
    bool UnregisterLogger(const std::shared_ptr<IAnalyticsLogger>& logger);

    const_iterator begin() const { return _loggers.begin(); }
    const_iterator end() const { return _loggers.end(); }
    size_t size() const { return _loggers.size(); }

    // The first logger of type T, or null.
    template <typename T>
    std::shared_ptr<T> FindFirst() const {
        for (const auto& logger : _loggers) {
            if (auto typed = std::dynamic_pointer_cast<T>(logger)) return typed;
        }
        return nullptr;
    }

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

  private:
    template <typename F>
    void FanOut(F&& call);

    LoggerList _loggers;
    uint64_t _version = 0;
};

}  // namespace Zendrel::Analytics::Loggers
