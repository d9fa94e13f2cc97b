#include "services/AnalyticsServices.h"

#include <mutex>
#include <utility>

#include "services/SimAnalyticsService.h"
#include "services/SimAttributionService.h"
#include "services/SimCollectorNative.h"
#include "services/SimTiming.h"
#include "services/SimUserIdsNative.h"

namespace services {
namespace {

struct Registry {
    std::mutex mutex;
    std::shared_ptr<IAnalyticsService> analytics;
    std::shared_ptr<IAttributionService> attribution;
    std::shared_ptr<ICollectorNative> collectorNative;
    std::shared_ptr<IUserIdsNative> userIdsNative;
};

Registry& R() {
    static auto* registry = new Registry();
    return *registry;
}

template <typename I, typename Make>
std::shared_ptr<I> Get(std::shared_ptr<I> Registry::*slot, Make&& make) {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    auto& service = r.*slot;
    if (!service) service = make();
    return service;
}

template <typename I>
void Put(std::shared_ptr<I> Registry::*slot, std::shared_ptr<I> service) {
    std::shared_ptr<I> previous;  // released outside the lock
    auto& r = R();
    std::lock_guard lock(r.mutex);
    previous = std::exchange(r.*slot, std::move(service));
}

}  // namespace

std::shared_ptr<IAnalyticsService> AnalyticsServices::Analytics() {
    return Get(&Registry::analytics, [] { return SimAnalyticsService::FromConfig(); });
}
std::shared_ptr<IAttributionService> AnalyticsServices::Attribution() {
    return Get(&Registry::attribution, [] { return SimAttributionService::FromConfig(); });
}
std::shared_ptr<ICollectorNative> AnalyticsServices::CollectorNative() {
    return Get(&Registry::collectorNative, [] { return SimCollectorNative::FromConfig(); });
}
std::shared_ptr<IUserIdsNative> AnalyticsServices::UserIdsNative() {
    return Get(&Registry::userIdsNative, [] { return SimUserIdsNative::FromConfig(); });
}

void AnalyticsServices::SetAnalytics(std::shared_ptr<IAnalyticsService> service) {
    Put(&Registry::analytics, std::move(service));
}
void AnalyticsServices::SetAttribution(std::shared_ptr<IAttributionService> service) {
    Put(&Registry::attribution, std::move(service));
}
void AnalyticsServices::SetCollectorNative(std::shared_ptr<ICollectorNative> service) {
    Put(&Registry::collectorNative, std::move(service));
}
void AnalyticsServices::SetUserIdsNative(std::shared_ptr<IUserIdsNative> service) {
    Put(&Registry::userIdsNative, std::move(service));
}

void AnalyticsServices::InstallSimulations() {
    SetAnalytics(SimAnalyticsService::FromConfig());
    SetAttribution(SimAttributionService::FromConfig());
    SetCollectorNative(SimCollectorNative::FromConfig());
    SetUserIdsNative(SimUserIdsNative::FromConfig());
}

void AnalyticsServices::Reset() {
    SetAnalytics(nullptr);
    SetAttribution(nullptr);
    SetCollectorNative(nullptr);
    SetUserIdsNative(nullptr);
    SimTiming::ReleaseNeverAnswered();
}

}  // namespace services
