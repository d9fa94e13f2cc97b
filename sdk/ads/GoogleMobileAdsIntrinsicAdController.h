#pragma once

#include <optional>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "sdk/ads/AIntrinsicAdController.h"
#include "sdk/core/IInitializable.h"
#include "services/NativeDisplayAd.h"

namespace Zendrel::Ads {

// A placement of the in-game native display ad SDK, which it loads itself and loads again after the retry
// pause when a load fails. The SDK reports from any thread: every report is brought to the main thread
// before anything else happens, the paid one included, since analytics is not made for other threads.
class GoogleMobileAdsIntrinsicAdController : public AIntrinsicAdController {
  public:
    engine::Ref<services::NativeDisplayAd> _googleMobileAdsAd;

    std::string ProviderName() const override { return "GoogleMobileAds"; }
    std::optional<std::string> AdUnitId() const override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LoadAd();
    bool IsLoading() const { return _isLoading; }

    // The three reports (the scene binds the placement's to them). Any thread.
    void OnAdLoadedInternal();
    void OnAdFailedToLoadInternal(const services::NativeAdError& error);
    void OnAdPaidEventInternal(const services::NativeAdValue& adValue);

  protected:
    void OnIntrinsicAdsEnabled() override;

  private:
    void StartLoading(bool logMissing);
    engine::Coroutine ReloadAfterPause();

    bool _isLoading = false;
    Core::InitializedSubscription _moduleWait;
    // Made on the main thread and only copied by the reports: a destroyed placement's reports are dropped.
    engine::Ref<GoogleMobileAdsIntrinsicAdController> _self;
};

}  // namespace Zendrel::Ads
