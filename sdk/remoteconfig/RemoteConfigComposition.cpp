/*
 * Decides which remote provider a new manager gets: the product of an installed factory, or else
 * the default provider built over the remote service. The factory sits in one process-wide slot
 * guarded by one mutex, so installing one does not touch providers already made.
 */
#include "sdk/remoteconfig/RemoteConfigComposition.h"

#include <mutex>
#include <utility>

#include "sdk/core/ApplicationUtils.h"
#include "sdk/platform/FirebaseInitializer.h"
#include "sdk/remoteconfig/FirebaseRemoteConfigProvider.h"
#include "services/Services.h"

namespace Zendrel::RemoteConfig {
namespace {

// Allocated on first use and not deleted, so it can still be locked during static destruction at
// exit.
std::mutex& Lock() {
    static auto* lock = new std::mutex();
    return *lock;
}

RemoteConfigComposition::RemoteProviderFactory& Factory() {
    static auto* factory = new RemoteConfigComposition::RemoteProviderFactory();
    return *factory;
}

}  // namespace

std::shared_ptr<IRemoteConfigProvider> RemoteConfigComposition::CreateRemoteProvider() {
    RemoteProviderFactory factory;
    {
        // The factory is copied under the lock and called after its release; otherwise a factory
        // that calls SetRemoteProviderFactory would deadlock on this non-recursive mutex.
        std::lock_guard lock(Lock());
        factory = Factory();
    }
    return factory ? factory() : CreateDefaultRemoteProvider();
}

void RemoteConfigComposition::SetRemoteProviderFactory(RemoteProviderFactory factory) {
    std::lock_guard lock(Lock());
    Factory() = std::move(factory);
}

std::shared_ptr<IRemoteConfigProvider> RemoteConfigComposition::CreateDefaultRemoteProvider() {
    Providers::FirebaseRemoteConfigProvider::Dependencies dependencies;
    dependencies.client = [] { return services::Services::RemoteConfig(); };
    // The gate is a process-wide singleton: held without ownership.
    dependencies.gate = std::shared_ptr<const Core::IInitializable>(
        std::shared_ptr<void>(), &Platform::FirebaseInitializer::Instance());
    dependencies.quitToken = Core::ApplicationUtils::QuitCancellationToken();
    return Providers::FirebaseRemoteConfigProvider::Create(std::move(dependencies));
}

}  // namespace Zendrel::RemoteConfig
