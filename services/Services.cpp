#include "services/Services.h"

#include <mutex>
#include <utility>

#include "services/NativeMessages.h"
#include "services/SimCrashReportingService.h"
#include "services/SimCustomSignalsNative.h"
#include "services/SimPlatformDependencyService.h"
#include "services/SimPushMessagingService.h"
#include "services/SimRemoteConfigService.h"
#include "services/SimTiming.h"

namespace services {
namespace {

struct Registry {
    std::mutex mutex;
    std::shared_ptr<IRemoteConfigService> remoteConfig;
    std::shared_ptr<IPlatformDependencyService> platformDependencies;
    std::shared_ptr<ICrashReportingService> crashReporting;
    std::shared_ptr<IPushMessagingService> pushMessaging;
    std::shared_ptr<ICustomSignalsNative> customSignalsNative;
};

Registry& R() {
    static auto* registry = new Registry();
    return *registry;
}

// The installed service, or the configured simulation made now.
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

std::shared_ptr<IRemoteConfigService> Services::RemoteConfig() {
    return Get(&Registry::remoteConfig, [] { return SimRemoteConfigService::FromConfig(); });
}
std::shared_ptr<IPlatformDependencyService> Services::PlatformDependencies() {
    return Get(&Registry::platformDependencies, [] { return SimPlatformDependencyService::FromConfig(); });
}
std::shared_ptr<ICrashReportingService> Services::CrashReporting() {
    return Get(&Registry::crashReporting, [] { return SimCrashReportingService::Create(); });
}
std::shared_ptr<IPushMessagingService> Services::PushMessaging() {
    return Get(&Registry::pushMessaging, [] { return SimPushMessagingService::FromConfig(); });
}
std::shared_ptr<ICustomSignalsNative> Services::CustomSignalsNative() {
    return Get(&Registry::customSignalsNative, [] { return SimCustomSignalsNative::FromConfig(); });
}

void Services::SetRemoteConfig(std::shared_ptr<IRemoteConfigService> service) {
    Put(&Registry::remoteConfig, std::move(service));
}
void Services::SetPlatformDependencies(std::shared_ptr<IPlatformDependencyService> service) {
    Put(&Registry::platformDependencies, std::move(service));
}
void Services::SetCrashReporting(std::shared_ptr<ICrashReportingService> service) {
    Put(&Registry::crashReporting, std::move(service));
}
void Services::SetPushMessaging(std::shared_ptr<IPushMessagingService> service) {
    Put(&Registry::pushMessaging, std::move(service));
}
void Services::SetCustomSignalsNative(std::shared_ptr<ICustomSignalsNative> service) {
    Put(&Registry::customSignalsNative, std::move(service));
}

void Services::InstallSimulations() {
    SetRemoteConfig(SimRemoteConfigService::FromConfig());
    SetPlatformDependencies(SimPlatformDependencyService::FromConfig());
    SetCrashReporting(SimCrashReportingService::Create());
    SetPushMessaging(SimPushMessagingService::FromConfig());
    SetCustomSignalsNative(SimCustomSignalsNative::FromConfig());
}

void Services::Reset() {
    SetRemoteConfig(nullptr);
    SetPlatformDependencies(nullptr);
    SetCrashReporting(nullptr);
    SetPushMessaging(nullptr);
    SetCustomSignalsNative(nullptr);
    NativeMessages::ResetForTests();
    SimTiming::ReleaseNeverAnswered();
}

}  // namespace services
