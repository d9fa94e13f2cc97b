/*
 * Hands out the analytics-side services from a process-wide registry, one slot per service.
 * Getters give their slot a factory for the configured simulation, and setters replace the slot's
 * content. Reset empties the slots and also clears up after the simulations' shared timing, which
 * no slot holds.
 */
#include "services/AnalyticsServices.h"

#include <utility>

#include "services/ServiceSlot.h"
#include "services/SimAnalyticsService.h"
#include "services/SimAttributionService.h"
#include "services/SimCollectorNative.h"
#include "services/SimTiming.h"
#include "services/SimUserIdsNative.h"

namespace services {
namespace {

struct Registry {
    ServiceSlot<IAnalyticsService> analytics;
    ServiceSlot<IAttributionService> attribution;
    ServiceSlot<ICollectorNative> collectorNative;
    ServiceSlot<IUserIdsNative> userIdsNative;
};

Registry& R() {
    // The registry is deliberately never destroyed, so code running during program exit can still
    // reach it; the static initialisation makes it once even under concurrent first calls.
    static auto* registry = new Registry();
    return *registry;
}

}  // namespace

std::shared_ptr<IAnalyticsService> AnalyticsServices::Analytics() {
    return R().analytics.Get([] { return SimAnalyticsService::FromConfig(); });
}
std::shared_ptr<IAttributionService> AnalyticsServices::Attribution() {
    return R().attribution.Get([] { return SimAttributionService::FromConfig(); });
}
std::shared_ptr<ICollectorNative> AnalyticsServices::CollectorNative() {
    return R().collectorNative.Get([] { return SimCollectorNative::FromConfig(); });
}
std::shared_ptr<IUserIdsNative> AnalyticsServices::UserIdsNative() {
    return R().userIdsNative.Get([] { return SimUserIdsNative::FromConfig(); });
}

void AnalyticsServices::SetAnalytics(std::shared_ptr<IAnalyticsService> service) {
    R().analytics.Put(std::move(service));
}
void AnalyticsServices::SetAttribution(std::shared_ptr<IAttributionService> service) {
    R().attribution.Put(std::move(service));
}
void AnalyticsServices::SetCollectorNative(std::shared_ptr<ICollectorNative> service) {
    R().collectorNative.Put(std::move(service));
}
void AnalyticsServices::SetUserIdsNative(std::shared_ptr<IUserIdsNative> service) {
    R().userIdsNative.Put(std::move(service));
}

// The simulations are built here and not at first use, so configuration changes made after this
// call do not reach them.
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
    // This is static state of SimTiming, untouched by clearing the slots, so it needs its own
    // call.
    SimTiming::ReleaseNeverAnswered();
}

}  // namespace services
