/*
 * Starts the native ad SDK and then its immersive module through two chained singletons. Each sets
 * _isInitializing before its asynchronous start, so a second call returns early, and becomes
 * initialised only in the service's callback.
 */
#include "sdk/ads/Providers/GoogleMobileAdsInitializer.h"

#include "sdk/core/IInitializableExtensions.h"
#include "services/AdServices.h"

namespace Zendrel::Ads::Providers {

void GoogleMobileAdsInitializer::Initialize() {
    if (_isInitializing || IsInitialized()) return;
    _isInitializing = true;
    services::AdServices::NativeDisplay()->Initialize(
        [](const services::NativeAdsInitializationStatus& status) {
            auto& self = Instance();
            // Stored before SetIsInitialized, so a listener woken by it can already read the
            // status.
            self._status = status;
            self.SetIsInitialized(true);
        });
}

void GoogleMobileAdsNativeInitializer::Initialize() {
    if (_isInitializing || IsInitialized()) return;
    _isInitializing = true;
    _sdkWait = Core::IInitializableExtensions::RunOnInitialized(GoogleMobileAdsInitializer::Instance(), [] {
        services::AdServices::NativeDisplay()->InitializeImmersiveModule(
            [] { Instance().SetIsInitialized(true); });
    });
}

}  // namespace Zendrel::Ads::Providers
