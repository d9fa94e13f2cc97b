#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/SubscriptionToken.h"
#include "engine/async/Task.h"
#include "sdk/analytics/IAnalyticsLogger.h"

namespace Zendrel::Analytics::Loggers {

// Reports to the attribution client. Events wait in a queue until the client reports itself initialised and
// keep their order. The client's attribution answer becomes the analytics service's user properties "sin_" +
// key, the attribution map and the attribution event; it is brought to the main thread before any of that.
// Main thread.
class SingularAnalyticsLogger : public IAnalyticsLogger {
  public:
    using AttributionMap = std::map<std::string, std::string>;
    using AttributionCallback = std::function<void(const AttributionMap&)>;

    // The token (the analytics manager's dispose token) stops the queue's dispatcher. Registers the
    // attribution handler with the client.
    explicit SingularAnalyticsLogger(engine::CancellationToken cancellationToken);
    ~SingularAnalyticsLogger() override;
    SingularAnalyticsLogger(const SingularAnalyticsLogger&) = delete;
    SingularAnalyticsLogger& operator=(const SingularAnalyticsLogger&) = delete;

    // At once when the client is ready and nothing is queued; otherwise queued behind the others.
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const ParameterMap& parameters) override;
    // Not queued. A subscription is left out while IgnoreSubscriptionIapEvents is set.
    void LogInAppPurchase(const services::StoreProduct& product, const ParameterMap& parameters,
                          bool isRestore) override;
    // As the analytics service logger: the five entries into the caller's map (new when absent), then the
    // event "spend_virtual_currency" under the queue rule.
    void LogSpendVirtualCurrency(const std::string& currencyName, double amountSpent,
                                 const std::string& itemGroup, const std::string& itemName,
                                 const std::optional<CurrencyBalance>& balance,
                                 const ParameterMap& parameters) override;
    // Not queued: ad platform, currency ("USD" when none) and revenue (0 when none), the extra parameters,
    // then the details that are not empty.
    void LogAdImpression(const AdImpressionData& data, const ParameterMap& parameters) override;
    // Absent or empty unsets the custom user id.
    void SetUserId(const std::optional<std::string>& userId) override;
    // Absent or empty unsets the global property; otherwise sets it, replacing an existing value.
    void SetUserProperty(const std::string& name, const std::optional<std::string>& value) override;

    bool IgnoreSubscriptionIapEvents() const;
    void SetIgnoreSubscriptionIapEvents(bool value);

    // The live map, keyed with the "sin_" prefix.
    const AttributionMap& Attribution() const;
    bool AttributionReceived() const;
    // Runs the callback at once as well when an answer was already applied. A failing subscriber is logged
    // and the others still run.
    engine::SubscriptionToken AddAttributionReceivedEvent(AttributionCallback callback);
    bool RemoveAttributionReceivedEvent(engine::SubscriptionToken token);

    void RegisterAttributionToFirebaseHandler();
    void OnAttributionReceived();
    // Sends the queue once the client is ready, yielding once a frame until then; ends as cancelled when the
    // token is. A send that fails (logged) is tried again after RetryDelaySeconds of real time, the queue
    // waiting behind it; after kMaxSendAttempts failed sends the event is dropped with a warning and the
    // rest go out.
    engine::Task<> DispatchEventQueueWhenInitialized();

    static constexpr int kMaxSendAttempts = 5;
    static constexpr double kFirstRetrySeconds = 1.0;
    // 1 s after the first failure, doubling after each: 1, 2, 4, 8.
    static double RetryDelaySeconds(int failedSends);

    size_t QueuedEventCount() const;
    bool IsDispatching() const;

  private:
    struct State;
    static engine::Task<> DispatchAsync(std::shared_ptr<State> state);
    void Enqueue(const std::string& name, const ParameterMap& parameters, bool withParameters);

    std::shared_ptr<State> _state;
};

}  // namespace Zendrel::Analytics::Loggers
