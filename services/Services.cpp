/*
 * Keeps five outside services in a process-wide registry and makes a simulation the first time an
 * empty slot is asked for. Setters swap what a slot holds, and putting nullptr makes the next
 * getter build afresh. Reset reaches further than the other methods: it also clears the analytics,
 * player and ad roots, the native message handlers and the simulated timing.
 */
#include "services/Services.h"

#include <utility>

#include "services/AdServices.h"
#include "services/AnalyticsServices.h"
#include "services/NativeMessages.h"
#include "services/PlayerServices.h"
#include "services/ServiceSlot.h"
#include "services/SimCrashReportingService.h"
#include "services/SimCustomSignalsNative.h"
#include "services/SimPlatformDependencyService.h"
#include "services/SimPushMessagingService.h"
#include "services/SimRemoteConfigService.h"
#include "services/SimTiming.h"

namespace services {
namespace {

// Each slot has its own mutex, so making one service does not block the getters of the others, and
// a factory may ask for a different service but not for its own.
struct Registry {
    ServiceSlot<IRemoteConfigService> remoteConfig;
    ServiceSlot<IPlatformDependencyService> platformDependencies;
    ServiceSlot<ICrashReportingService> crashReporting;
    ServiceSlot<IPushMessagingService> pushMessaging;
    ServiceSlot<ICustomSignalsNative> customSignalsNative;
};

Registry& R() {
    static auto* registry = new Registry();
    return *registry;
}

}  // namespace

std::shared_ptr<IRemoteConfigService> Services::RemoteConfig() {
    return R().remoteConfig.Get([] { return SimRemoteConfigService::FromConfig(); });
}
std::shared_ptr<IPlatformDependencyService> Services::PlatformDependencies() {
    return R().platformDependencies.Get([] { return SimPlatformDependencyService::FromConfig(); });
}
std::shared_ptr<ICrashReportingService> Services::CrashReporting() {
    // Made by Create without a configuration section, unlike the other four.
    return R().crashReporting.Get([] { return SimCrashReportingService::Create(); });
}
std::shared_ptr<IPushMessagingService> Services::PushMessaging() {
    return R().pushMessaging.Get([] { return SimPushMessagingService::FromConfig(); });
}
std::shared_ptr<ICustomSignalsNative> Services::CustomSignalsNative() {
    return R().customSignalsNative.Get([] { return SimCustomSignalsNative::FromConfig(); });
}

void Services::SetRemoteConfig(std::shared_ptr<IRemoteConfigService> service) {
    R().remoteConfig.Put(std::move(service));
}
void Services::SetPlatformDependencies(std::shared_ptr<IPlatformDependencyService> service) {
    R().platformDependencies.Put(std::move(service));
}
void Services::SetCrashReporting(std::shared_ptr<ICrashReportingService> service) {
    R().crashReporting.Put(std::move(service));
}
void Services::SetPushMessaging(std::shared_ptr<IPushMessagingService> service) {
    R().pushMessaging.Put(std::move(service));
}
void Services::SetCustomSignalsNative(std::shared_ptr<ICustomSignalsNative> service) {
    R().customSignalsNative.Put(std::move(service));
}

// Refills only these five slots; the other roots and the native message handlers, which Reset does
// clear, are not touched here. Simulations are built before their slot is locked, and a service in
// use lives on until its last holder lets go.
void Services::InstallSimulations() {
    SetRemoteConfig(SimRemoteConfigService::FromConfig());
    SetPlatformDependencies(SimPlatformDependencyService::FromConfig());
    SetCrashReporting(SimCrashReportingService::Create());
    SetPushMessaging(SimPushMessagingService::FromConfig());
    SetCustomSignalsNative(SimCustomSignalsNative::FromConfig());
}

// Call it when no other thread is using the getters, since one that runs midway refills its slot
// at once. ServicesConfig is not reset here, so the next simulations are built from whatever
// configuration is set by then.
void Services::Reset() {
    SetRemoteConfig(nullptr);
    SetPlatformDependencies(nullptr);
    SetCrashReporting(nullptr);
    SetPushMessaging(nullptr);
    SetCustomSignalsNative(nullptr);
    // One reset for every composition root, so that no test keeps another's services.
    AnalyticsServices::Reset();
    PlayerServices::Reset();
    AdServices::Reset();
    NativeMessages::ResetForTests();
    SimTiming::ReleaseNeverAnswered();
}

}  // namespace services
