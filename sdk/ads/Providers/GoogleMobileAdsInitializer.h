#pragma once

#include <optional>

#include "sdk/core/ASingletonInitializable.h"
#include "services/INativeDisplayAdsService.h"

namespace Zendrel::Ads::Providers {

// The one start of the in-game native display ad SDK. Main thread.
class GoogleMobileAdsInitializer : public Core::ASingletonInitializable<GoogleMobileAdsInitializer> {
  public:
    static constexpr const char* TypeName = "GoogleMobileAdsInitializer";

    // Nothing while starting or started.
    void Initialize();
    const std::optional<services::NativeAdsInitializationStatus>& InitializationStatus() const {
        return _status;
    }
    bool IsInitializing() const { return _isInitializing; }

  private:
    friend class Core::ASingleton<GoogleMobileAdsInitializer>;
    GoogleMobileAdsInitializer() = default;

    std::optional<services::NativeAdsInitializationStatus> _status;
    bool _isInitializing = false;
};

// Its immersive in-game display module, started once the SDK is.
class GoogleMobileAdsNativeInitializer
    : public Core::ASingletonInitializable<GoogleMobileAdsNativeInitializer> {
  public:
    static constexpr const char* TypeName = "GoogleMobileAdsNativeInitializer";

    // Nothing while starting or started; waits for the SDK, which it does not start itself.
    void Initialize();
    bool IsInitializing() const { return _isInitializing; }

  private:
    friend class Core::ASingleton<GoogleMobileAdsNativeInitializer>;
    GoogleMobileAdsNativeInitializer() = default;

    bool _isInitializing = false;
    Core::InitializedSubscription _sdkWait;
};

}  // namespace Zendrel::Ads::Providers
