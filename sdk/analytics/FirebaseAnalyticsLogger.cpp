/*
 * Turns logger calls into events and properties of the platform's analytics service. A call packs
 * its arguments into a closure that runs at once if the bootstrap gate is open and otherwise waits
 * for it. The closure looks up the service only when it runs, and for events with parameters it
 * converts them into a list borrowed from a small shared pool. Spending virtual currency goes
 * through a shared helper instead.
 */
#include "sdk/analytics/FirebaseAnalyticsLogger.h"

#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "sdk/analytics/IAnalyticsLoggerExtensions.h"
#include "sdk/core/IInitializableExtensions.h"
#include "sdk/platform/FirebaseInitializer.h"
#include "services/AnalyticsServices.h"

namespace Zendrel::Analytics::Loggers {
namespace {

using Parameter = services::AnalyticsParameter;
using ParameterList = std::vector<Parameter>;

// Parameter lists are reused instead of allocated for every event.
class ParameterListPool {
  public:
    // Owns a list for one event and hands it back in the destructor, so the list returns to the
    // pool even when the service throws. Copying is deleted so that a lease has one owner; Take
    // can still return one because a returned temporary is built in place.
    class Lease {
      public:
        explicit Lease(ParameterList list) : _list(std::move(list)) {}
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() { ParameterListPool::Return(std::move(_list)); }
        ParameterList& operator*() { return _list; }

      private:
        ParameterList _list;
    };

    static Lease Take() {
        std::lock_guard lock(Mutex());
        auto& free = Free();
        if (free.empty()) return Lease(ParameterList{});
        ParameterList list = std::move(free.back());
        free.pop_back();
        return Lease(std::move(list));
    }

  private:
    // Clearing destroys the parameters but keeps the vector's capacity, which is what the pool
    // saves. At most four lists are kept; one returned when four are already free is simply
    // released.
    static void Return(ParameterList list) {
        list.clear();
        std::lock_guard lock(Mutex());
        if (Free().size() < 4) Free().push_back(std::move(list));
    }
    static std::mutex& Mutex() {
        // Allocated and never deleted, so a lease that ends during static destruction still finds
        // a live mutex. The free list below follows the same rule.
        static auto* mutex = new std::mutex();
        return *mutex;
    }
    static std::vector<ParameterList>& Free() {
        static auto* free = new std::vector<ParameterList>();
        return *free;
    }
};

// Looked up for each call and not cached here; a missing service becomes an exception instead of a
// null dereference.
std::shared_ptr<services::IAnalyticsService> Service() {
    auto service = services::AnalyticsServices::Analytics();
    if (!service) throw std::runtime_error("The analytics service is not available");
    return service;
}

// Now when the bootstrap gate is open, else once it opens, in the order of the calls.
void WhenGateOpen(std::function<void()> call) {
    auto& gate = Platform::FirebaseInitializer::Instance();
    // On the open path the closure runs inside the caller's own call, so an exception from the
    // service reaches the caller directly.
    if (gate.IsInitialized()) {
        call();
        return;
    }
    Core::IInitializableExtensions::RunOnInitialized(gate, std::move(call));
}

bool HasText(const std::optional<std::string>& text) {
    return text && !text->empty();
}

}  // namespace

bool FirebaseAnalyticsLogger::ShouldLogEvent(const std::string& name) {
    return name != "firebase_id";
}

Parameter FirebaseAnalyticsLogger::ToFirebaseParameter(const std::string& key, const AnalyticsValue& value) {
    using Kind = AnalyticsValue::Kind;
    switch (value.kind()) {
        case Kind::Absent:
            return {key, std::string("null")};
        case Kind::Bool:
            return {key, int64_t{*value.As<bool>() ? 1 : 0}};
        case Kind::Int:
            return {key, int64_t{*value.As<int32_t>()}};
        case Kind::Long:
            return {key, *value.As<int64_t>()};
        case Kind::Float:
            // Widening keeps the float's exact value, so 0.1f is sent as about 0.10000000149 and
            // not as 0.1.
            return {key, static_cast<double>(*value.As<float>())};
        case Kind::Double:
            return {key, *value.As<double>()};
        default:
            // A value that has no text form is sent like an absent one.
            return {key, value.ToText().value_or(std::string("null"))};
    }
}

void FirebaseAnalyticsLogger::FillFirebaseParameters(ParameterList& list,
                                                     const AnalyticsParameters* parameters) {
    if (!parameters) return;
    for (const auto& [key, value] : *parameters)
        list.push_back(ToFirebaseParameter(key, value));
}

void FirebaseAnalyticsLogger::FillAdImpressionParameters(ParameterList& list, const AdImpressionData& data,
                                                         const AnalyticsParameters* parameters) {
    FillFirebaseParameters(list, parameters);
    if (HasText(data.AdPlatform)) list.push_back({"ad_platform", *data.AdPlatform});
    // Currency and value go together: without a revenue neither is added, and with one the
    // currency is added even when it is empty. A revenue of 0 counts as present.
    if (data.Revenue) {
        list.push_back({"currency", data.Currency.value_or(std::string())});
        list.push_back({"value", *data.Revenue});
    }
    if (HasText(data.AdType)) list.push_back({"ad_format", *data.AdType});
    if (HasText(data.AdNetwork)) list.push_back({"ad_source", *data.AdNetwork});
    if (HasText(data.AdUnitName)) list.push_back({"ad_unit_name", *data.AdUnitName});
    if (data.LifetimeRevenue) list.push_back({"lifetime_revenue", *data.LifetimeRevenue});
    // The table holds pointers to avoid copying the texts; it is used only within this call, while
    // data is still alive.
    const std::pair<const char*, const std::optional<std::string>*> texts[] = {
        {"ad_impression_id", &data.ImpressionId},
        {"country", &data.Country},
        {"ab_group", &data.AbGroup},
        {"segment_name", &data.SegmentName},
        {"placement", &data.Placement},
        {"ad_unit_id", &data.AdUnitId},
        {"precision", &data.Precision}};
    for (const auto& [name, text] : texts) {
        if (HasText(*text)) list.push_back({name, **text});
    }
}

void FirebaseAnalyticsLogger::LogEvent(const std::string& name) {
    // Tested before the gate, so a filtered event is never queued.
    if (!ShouldLogEvent(name)) return;
    WhenGateOpen([name] { Service()->LogEvent(name); });
}

void FirebaseAnalyticsLogger::LogEvent(const std::string& name, const ParameterMap& parameters) {
    if (!ShouldLogEvent(name)) return;
    // Captures by value because the closure may run after the caller's arguments are gone. The map
    // is converted only when the closure runs.
    WhenGateOpen([name, parameters] {
        auto lease = ParameterListPool::Take();
        FillFirebaseParameters(*lease, parameters.get());
        Service()->LogEvent(name, *lease);
    });
}

// The restore flag is left unnamed because the event is the same either way. Only the product's id
// is captured, the one field the event uses.
void FirebaseAnalyticsLogger::LogInAppPurchase(const services::StoreProduct& product,
                                               const ParameterMap& parameters, bool) {
    WhenGateOpen([productId = product.id, parameters] {
        auto lease = ParameterListPool::Take();
        FillFirebaseParameters(*lease, parameters.get());
        (*lease).push_back({"product_id", productId});
        Service()->LogEvent("iap", *lease);
    });
}

void FirebaseAnalyticsLogger::LogSpendVirtualCurrency(const std::string& currencyName, double amountSpent,
                                                      const std::string& itemGroup,
                                                      const std::string& itemName,
                                                      const std::optional<CurrencyBalance>& balance,
                                                      const ParameterMap& parameters) {
    IAnalyticsLoggerExtensions::LogSpendVirtualCurrencyAsEvent(*this, currencyName, amountSpent, itemGroup,
                                                               itemName, balance, parameters);
}

void FirebaseAnalyticsLogger::LogAdImpression(const AdImpressionData& data, const ParameterMap& parameters) {
    // Copies the whole record, since the conversion that reads it happens inside the closure.
    WhenGateOpen([data, parameters] {
        auto lease = ParameterListPool::Take();
        FillAdImpressionParameters(*lease, data, parameters.get());
        Service()->LogEvent("ad_impression", *lease);
    });
}

void FirebaseAnalyticsLogger::SetUserId(const std::optional<std::string>& userId) {
    WhenGateOpen([userId] { Service()->SetUserId(userId); });
}

void FirebaseAnalyticsLogger::SetUserProperty(const std::string& name,
                                              const std::optional<std::string>& value) {
    SetFirebaseUserProperty(name, value);
}

// Static because it uses no logger state, so code without a logger instance can set a property
// behind the same gate.
void FirebaseAnalyticsLogger::SetFirebaseUserProperty(const std::string& name,
                                                      const std::optional<std::string>& value) {
    WhenGateOpen([name, value] { Service()->SetUserProperty(name, value); });
}

}  // namespace Zendrel::Analytics::Loggers
