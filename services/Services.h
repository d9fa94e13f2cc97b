#pragma once

#include <memory>

#include "services/ICrashReportingService.h"
#include "services/ICustomSignalsNative.h"
#include "services/IPlatformDependencyService.h"
#include "services/IPushMessagingService.h"
#include "services/IRemoteConfigService.h"

namespace services {

// The composition root of the outside services: the one place where the SDK and the game get them. Each is
// the simulation built from the services configuration (ServicesConfig) unless something else was installed;
// a service asked for before anything was installed is made then, so the program needs no set-up call beyond
// ServicesConfig::Set and the data folder. Tests install their own (scripted simulations, fakes) and call
// Reset between cases. Safe from any thread.
class Services {
  public:
    static std::shared_ptr<IRemoteConfigService> RemoteConfig();
    static std::shared_ptr<IPlatformDependencyService> PlatformDependencies();
    static std::shared_ptr<ICrashReportingService> CrashReporting();
    static std::shared_ptr<IPushMessagingService> PushMessaging();
    static std::shared_ptr<ICustomSignalsNative> CustomSignalsNative();

    // nullptr goes back to the configured simulation at the next use.
    static void SetRemoteConfig(std::shared_ptr<IRemoteConfigService> service);
    static void SetPlatformDependencies(std::shared_ptr<IPlatformDependencyService> service);
    static void SetCrashReporting(std::shared_ptr<ICrashReportingService> service);
    static void SetPushMessaging(std::shared_ptr<IPushMessagingService> service);
    static void SetCustomSignalsNative(std::shared_ptr<ICustomSignalsNative> service);

    // Replaces every service by a fresh simulation of the current configuration.
    static void InstallSimulations();
    // Forgets every service (and the native message handlers).
    static void Reset();
};

}  // namespace services
