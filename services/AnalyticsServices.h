#pragma once

#include <memory>

#include "services/IAnalyticsService.h"
#include "services/IAttributionService.h"
#include "services/ICollectorNative.h"
#include "services/IUserIdsNative.h"

namespace services {

// The composition root of the analytics-side outside services, as Services is for the others: the analytics
// service, the attribution client, the event collector's native helper and the user-id helper. Each is the
// simulation of the current services configuration unless something else was installed; the first use makes
// it. Tests install their own and call Reset between cases (Services::Reset resets these too). Safe from
// any thread.
class AnalyticsServices {
  public:
    static std::shared_ptr<IAnalyticsService> Analytics();
    static std::shared_ptr<IAttributionService> Attribution();
    static std::shared_ptr<ICollectorNative> CollectorNative();
    static std::shared_ptr<IUserIdsNative> UserIdsNative();

    // nullptr goes back to the configured simulation at the next use.
    static void SetAnalytics(std::shared_ptr<IAnalyticsService> service);
    static void SetAttribution(std::shared_ptr<IAttributionService> service);
    static void SetCollectorNative(std::shared_ptr<ICollectorNative> service);
    static void SetUserIdsNative(std::shared_ptr<IUserIdsNative> service);

    // Replaces every service by a fresh simulation of the current configuration.
    static void InstallSimulations();
    static void Reset();
};

}  // namespace services
