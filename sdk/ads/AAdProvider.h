#pragma once

#include <memory>
#include <string>

#include "engine/async/Event.h"
#include "engine/async/SubscriptionToken.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "sdk/ads/AdInfo.h"
#include "sdk/ads/BannerPosition.h"
#include "sdk/ads/BannerSize.h"
#include "sdk/core/IInitializable.h"
#include "sdk/core/InitializationState.h"

namespace Zendrel::Ads::Providers {

// The seam between the ads manager and a mediation SDK: the calls the manager may make, the eleven events
// through which a provider reports results, and the fallback mode in which an interstitial stands in for a
// rewarded ad and its results are reported as rewarded ones. A failed show is a closed event with showFailed
// set. Main thread only; events are raised synchronously.
class AAdProvider : public engine::Behaviour, public virtual Core::IInitializable {
  public:
    engine::Event<const AdInfo&> OnInterstitialAdLoadedEvent;
    engine::Event<const AdInfo&> OnInterstitialAdOpenedEvent;
    engine::Event<const AdInfo&, bool> OnInterstitialAdClosedEvent;
    engine::Event<const AdInfo&> OnRewardedAdLoadedEvent;
    engine::Event<const AdInfo&> OnRewardedAdOpenedEvent;
    engine::Event<const AdInfo&, bool> OnRewardedAdClosedEvent;
    engine::Event<> OnRewardedAdRewardEvent;
    engine::Event<> OnBannerAdLoadedEvent;
    engine::Event<> OnBannerAdShowedEvent;
    engine::Event<> OnBannerAdHiddenEvent;
    engine::Event<> OnBannerAdDestroyedEvent;

    bool IsInitialized() const override { return _initialization->IsInitialized(); }
    Core::InitializedSubscription AddOnInitialized(std::function<void()> callback) override {
        return _initialization->AddOnInitialized(std::move(callback));
    }
    bool RemoveOnInitialized(Core::InitializedSubscription subscription) override {
        return _initialization->RemoveOnInitialized(subscription);
    }

    virtual std::string Name() const = 0;
    virtual bool IsInterstitialAdAvailable() = 0;
    virtual bool IsRewardedAdAvailable() = 0;
    // Called, once the provider is initialised, whenever the availability switches may have changed.
    virtual void OnAdAvailabilityChanged(bool /*interstitialAdsEnabled*/, bool /*rewardedAdsEnabled*/) {}
    virtual void Initialize() {}
    virtual void SetUserId(const std::string& userId) = 0;

    // Nothing when interstitials are disabled; else remembers the placement, enters or leaves the fallback
    // mode and asks the concrete provider.
    void ShowInterstitialAd(const std::string& placement, bool isRewardedAdFallback);
    // Nothing when rewarded ads are disabled; the fallback mode is left as it is.
    void ShowRewardedAd(const std::string& placement);

    virtual void CreateBanner(BannerPosition position, BannerSize size) = 0;
    virtual void DestroyBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void UnhideBanner() = 0;
    virtual void SetBannerBackgroundColor(engine::Color color) = 0;

    const std::string& CurrentPlacement() const { return _currentPlacement; }
    bool UsingFallback() const { return _usingFallback; }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    AAdProvider() = default;

    virtual void ProviderShowInterstitialAd(const std::string& placement) = 0;
    virtual void ProviderShowRewardedAd(const std::string& placement) = 0;

    // True raises the one-shot initialised event; false only stores.
    void SetIsInitialized(bool value) { _initialization->SetIsInitialized(value); }

    // Reports. Interstitial results go to the rewarded events while the fallback mode is on.
    void OnInterstitialAdLoaded(const AdInfo& adInfo);
    void OnInterstitialAdOpened(const AdInfo& adInfo);
    void OnInterstitialAdClosed(const AdInfo& adInfo, bool showFailed);
    void OnInterstitialAdShowFailed(const AdInfo& adInfo);
    void OnRewardedAdLoaded(const AdInfo& adInfo);
    void OnRewardedAdOpened(const AdInfo& adInfo);
    void OnRewardedAdClosed(const AdInfo& adInfo, bool showFailed);
    void OnRewardedAdShowFailed(const AdInfo& adInfo);
    void GiveReward();
    void OnBannerAdLoaded();
    void OnBannerAdShowed();
    void OnBannerAdHidden();
    void OnBannerAdDestroyed();

  private:
    void AvailabilityChanged();

    std::string _currentPlacement;
    bool _usingFallback = false;
    std::shared_ptr<Core::InitializationState> _initialization =
        std::make_shared<Core::InitializationState>();
    engine::SubscriptionToken _availabilitySubscription;
};

}  // namespace Zendrel::Ads::Providers
