#pragma once

#include <functional>
#include <memory>

#include "sdk/remoteconfig/IRemoteConfigProvider.h"

namespace Zendrel::RemoteConfig {

// Makes the remote provider that a new RemoteConfigManager puts first in its waterfall. By default it is the
// remote-service provider over services::Services::RemoteConfig(), gated by Platform::FirebaseInitializer and
// stopped by the quit token. Tests (and later start-up code) install their own factory; one that returns
// nullptr gives managers of defaults only.
class RemoteConfigComposition {
  public:
    using RemoteProviderFactory = std::function<std::shared_ptr<IRemoteConfigProvider>()>;

    static std::shared_ptr<IRemoteConfigProvider> CreateRemoteProvider();
    // Applies to managers made afterwards; an empty factory restores the default.
    static void SetRemoteProviderFactory(RemoteProviderFactory factory);
    static std::shared_ptr<IRemoteConfigProvider> CreateDefaultRemoteProvider();
};

}  // namespace Zendrel::RemoteConfig
