/*
 * Passes analytics calls to the attribution client and feeds the client's attribution answer back
 * into the app. Events go straight out or into a queue that a coroutine drains in order with
 * retries; purchases, ad revenue, user ids and properties bypass the queue. Queue, flags,
 * attribution map and subscribers sit in one shared State, which the coroutine holds strongly and
 * the attribution callbacks weakly. An answer passes through the handler into user properties and
 * the map, then sets the received flag and fires the event.
 */
#include "sdk/analytics/SingularAnalyticsLogger.h"

#include <deque>
#include <stdexcept>
#include <utility>

#include "engine/async/Event.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/Log.h"
#include "sdk/analytics/DictionaryExtensions.h"
#include "sdk/analytics/FirebaseAnalyticsLogger.h"
#include "sdk/analytics/IAnalyticsLoggerExtensions.h"
#include "sdk/analytics/SingularAttributionToFirebaseHandler.h"
#include "sdk/core/DelegateExtensions.h"
#include "sdk/core/TaskExtensions.h"
#include "services/AnalyticsServices.h"

namespace Zendrel::Analytics::Loggers {
namespace {

// Looked up anew on each call rather than stored; callers can use the result without a null check
// because absence throws.
std::shared_ptr<services::IAttributionService> Client() {
    auto client = services::AnalyticsServices::Attribution();
    if (!client) throw std::runtime_error("The attribution client is not available");
    return client;
}

bool HasText(const std::optional<std::string>& text) {
    return text && !text->empty();
}

}  // namespace

// Everything the queue's dispatcher and the attribution handler touch, so that both may outlive the logger.
struct SingularAnalyticsLogger::State {
    struct QueuedEvent {
        std::string name;
        ParameterMap parameters;
        // Remembers which LogEvent overload was called, since a null map alone could come from
        // either.
        bool withParameters = false;
        // Counted per event, so a new head of the queue starts with its full number of tries.
        int failedSends = 0;
    };

    engine::CancellationToken cancellationToken;
    std::deque<QueuedEvent> eventQueue;
    // True while a DispatchAsync coroutine is alive, including while it waits for the client or a
    // retry.
    bool dispatching = false;
    bool ignoreSubscriptionIapEvents = false;
    AttributionMap attribution;
    bool attributionReceived = false;
    engine::Event<const AttributionMap&> attributionReceivedEvent;
};

namespace {

// A null map is sent as a plain event even when withParameters is set.
void Send(services::IAttributionService& client, const std::string& name, const ParameterMap& parameters,
          bool withParameters) {
    if (withParameters && parameters) {
        client.Event(name, ToJson(parameters.get()));
    } else {
        client.Event(name);
    }
}

}  // namespace

// Throws when there is no attribution client, because registering the handler needs one.
SingularAnalyticsLogger::SingularAnalyticsLogger(engine::CancellationToken cancellationToken)
    : _state(std::make_shared<State>()) {
    _state->cancellationToken = std::move(cancellationToken);
    RegisterAttributionToFirebaseHandler();
}

SingularAnalyticsLogger::~SingularAnalyticsLogger() = default;

void SingularAnalyticsLogger::RegisterAttributionToFirebaseHandler() {
    // The client may keep the handler longer than the logger lives. A weak reference lets State
    // go, after which a late answer does nothing.
    std::weak_ptr<State> weak = _state;
    auto handler = std::make_shared<SingularAttributionToFirebaseHandler>(
        [weak](const std::string& name, const std::string& value) {
            auto state = weak.lock();
            if (!state) return;
            // Goes first: if it throws, the map entry is not written, and the handler logs the
            // error and skips the completion callback.
            FirebaseAnalyticsLogger::SetFirebaseUserProperty(name, value);
            // The map is not cleared between answers, so a later answer overwrites equal names and
            // leaves the others in place.
            state->attribution[name] = value;
        },
        [weak] {
            auto state = weak.lock();
            if (!state) return;
            // Set before the event fires, so a subscriber that asks AttributionReceived, or adds
            // another callback, already sees the answer as applied.
            state->attributionReceived = true;
            state->attributionReceivedEvent.SafeInvoke(state->attribution);
        });
    Client()->RegisterDeviceAttributionHandler([handler](const nlohmann::ordered_json& info) {
        handler->OnSingularDeviceAttributionCallback(info);
    });
}

// Repeats the completion step by hand: it sets the flag and notifies subscribers with the map as
// it stands, changing no entry.
void SingularAnalyticsLogger::OnAttributionReceived() {
    _state->attributionReceived = true;
    _state->attributionReceivedEvent.SafeInvoke(_state->attribution);
}

void SingularAnalyticsLogger::Enqueue(const std::string& name, const ParameterMap& parameters,
                                      bool withParameters) {
    // A missing client throws here, before the event is queued.
    auto client = Client();
    // Both conditions matter. With the client ready but an older event waiting for its retry, a
    // direct send would overtake it. An exception from the direct send reaches the caller and is
    // not retried; only queued events are.
    if (client->IsInitialized() && _state->eventQueue.empty()) {
        Send(*client, name, parameters, withParameters);
        return;
    }
    _state->eventQueue.push_back({name, parameters, withParameters});
    // A running flag, not the queue's length, decides: a dispatch that ended early (the client gone, the
    // manager disposed) left entries behind, and this event starts the next one.
    if (!_state->dispatching) Core::TaskExtensions::Forget(DispatchEventQueueWhenInitialized());
}

void SingularAnalyticsLogger::LogEvent(const std::string& name) {
    Enqueue(name, nullptr, false);
}

void SingularAnalyticsLogger::LogEvent(const std::string& name, const ParameterMap& parameters) {
    Enqueue(name, parameters, true);
}

engine::Task<> SingularAnalyticsLogger::DispatchEventQueueWhenInitialized() {
    return DispatchAsync(_state);
}

// For failedSends = 3 the loop runs twice, giving 1 * 2 * 2 = 4 seconds; 0 and 1 both give the
// first delay.
double SingularAnalyticsLogger::RetryDelaySeconds(int failedSends) {
    double delay = kFirstRetrySeconds;
    for (int i = 1; i < failedSends; ++i)
        delay *= 2.0;
    return delay;
}

// Takes the pointer by value so that the coroutine frame keeps State alive across suspensions,
// even after the logger is destroyed.
engine::Task<> SingularAnalyticsLogger::DispatchAsync(std::shared_ptr<State> state) {
    // The public dispatch method can be called while a dispatch is running; a second loop could
    // resend the head during its retry wait.
    if (state->dispatching) co_return;
    state->dispatching = true;
    // Clears the flag on each way out, exceptions included; otherwise a failed dispatch would
    // block later ones from starting.
    struct ClearFlag {
        State& state;
        ~ClearFlag() { state.dispatching = false; }
    } clearFlag{*state};
    for (;;) {
        // Fetched again on each pass because the client can change while the coroutine is
        // suspended. If it is gone, the throw ends the dispatch and the entries stay queued.
        auto client = Client();
        if (!client->IsInitialized()) {
            // Looked at only while the client is not ready; once it is, queued events go out
            // without this check.
            if (state->cancellationToken.IsCancellationRequested())
                throw engine::OperationCanceledException();
            co_await engine::Yield();
            continue;
        }
        if (state->eventQueue.empty()) co_return;
        // The entry stays at the front until it is sent or dropped, so an event logged during a
        // retry wait finds the queue occupied and lines up behind it.
        auto& head = state->eventQueue.front();
        // Carries the error out of the handler, since C++ does not allow co_await inside a catch
        // block and the retry wait has to suspend.
        std::exception_ptr failure;
        try {
            Send(*client, head.name, head.parameters, head.withParameters);
        } catch (const std::exception&) {
            failure = std::current_exception();
        }
        if (!failure) {
            state->eventQueue.pop_front();
            continue;
        }
        // One event the client keeps refusing must not hold back every later one: it is tried again on a
        // timer that doubles, and given up after the last try.
        const int failed = ++head.failedSends;
        engine::Log::Exception(failure, "SINGULARANALYTICSLOGGER: event " + head.name);
        // Failures one to four wait 1, 2, 4 and 8 seconds, 15 in all; the fifth drops the event
        // without another wait.
        if (failed >= kMaxSendAttempts) {
            engine::Log::Warning("SINGULARANALYTICSLOGGER: event " + head.name +
                                 " COM PROBLEMA: dropped after " + std::to_string(failed) + " failed sends");
            state->eventQueue.pop_front();
            continue;
        }
        engine::Task<> wait =
            engine::Delay(RetryDelaySeconds(failed), state->cancellationToken, engine::TimeKind::Real);
        co_await wait;
    }
}

void SingularAnalyticsLogger::LogInAppPurchase(const services::StoreProduct& product,
                                               const ParameterMap& parameters, bool isRestore) {
    // Applies to restored subscriptions as well as new ones, and returns before the client is
    // looked up.
    if (_state->ignoreSubscriptionIapEvents && product.type == services::StoreProductType::Subscription)
        return;
    Client()->InAppPurchase(product, ToJson(parameters.get()), isRestore);
}

void SingularAnalyticsLogger::LogSpendVirtualCurrency(const std::string& currencyName, double amountSpent,
                                                      const std::string& itemGroup,
                                                      const std::string& itemName,
                                                      const std::optional<CurrencyBalance>& balance,
                                                      const ParameterMap& parameters) {
    IAnalyticsLoggerExtensions::LogSpendVirtualCurrencyAsEvent(*this, currencyName, amountSpent, itemGroup,
                                                               itemName, balance, parameters);
}

void SingularAnalyticsLogger::LogAdImpression(const AdImpressionData& data, const ParameterMap& parameters) {
    services::AttributionAdRevenue record;
    record.adPlatform = data.AdPlatform.value_or(std::string());
    // The default replaces an absent currency only; a present but empty one is passed on
    // unchanged.
    record.currency = data.Currency.value_or(std::string("USD"));
    record.revenue = data.Revenue.value_or(0.0);
    // The parameters are gathered in a local set, so ToJson gets a real object here even when the
    // caller passed no map.
    AnalyticsParameters extra;
    DictionaryExtensions::UnionWith(extra, parameters.get());
    record.extra = ToJson(&extra);
    // From here on, a detail without text leaves its record field unset instead of storing an
    // empty string.
    if (HasText(data.ImpressionId)) record.impressionId = data.ImpressionId;
    if (HasText(data.AdType)) record.adType = data.AdType;
    if (HasText(data.Placement)) record.placementName = data.Placement;
    if (HasText(data.AdNetwork)) record.networkName = data.AdNetwork;
    if (HasText(data.AdUnitName)) record.adUnitName = data.AdUnitName;
    if (HasText(data.AdUnitId)) record.adUnitId = data.AdUnitId;
    if (HasText(data.Precision)) record.precision = data.Precision;
    Client()->AdRevenue(record);
}

void SingularAnalyticsLogger::SetUserId(const std::optional<std::string>& userId) {
    if (!HasText(userId)) {
        Client()->UnsetCustomUserId();
    } else {
        Client()->SetCustomUserId(*userId);
    }
}

void SingularAnalyticsLogger::SetUserProperty(const std::string& name,
                                              const std::optional<std::string>& value) {
    if (!HasText(value)) {
        Client()->UnsetGlobalProperty(name);
    } else {
        Client()->SetGlobalProperty(name, *value, true);
    }
}

bool SingularAnalyticsLogger::IgnoreSubscriptionIapEvents() const {
    return _state->ignoreSubscriptionIapEvents;
}

void SingularAnalyticsLogger::SetIgnoreSubscriptionIapEvents(bool value) {
    _state->ignoreSubscriptionIapEvents = value;
}

const SingularAnalyticsLogger::AttributionMap& SingularAnalyticsLogger::Attribution() const {
    return _state->attribution;
}

bool SingularAnalyticsLogger::AttributionReceived() const {
    return _state->attributionReceived;
}

engine::SubscriptionToken SingularAnalyticsLogger::AddAttributionReceivedEvent(AttributionCallback callback) {
    if (!callback) return {};
    auto token = _state->attributionReceivedEvent.Subscribe(callback);
    // Only the new callback is run, after it has subscribed, so earlier subscribers do not hear
    // the same answer twice.
    if (_state->attributionReceived) Core::DelegateExtensions::SafeInvoke(callback, _state->attribution);
    return token;
}

bool SingularAnalyticsLogger::RemoveAttributionReceivedEvent(engine::SubscriptionToken token) {
    return _state->attributionReceivedEvent.Unsubscribe(token);
}

size_t SingularAnalyticsLogger::QueuedEventCount() const {
    return _state->eventQueue.size();
}

bool SingularAnalyticsLogger::IsDispatching() const {
    return _state->dispatching;
}

}  // namespace Zendrel::Analytics::Loggers
