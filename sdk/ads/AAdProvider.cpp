/*
 * Passes show requests to a concrete provider and turns its reports into events. A show call
 * checks the availability switch, records the placement and calls the provider's hook. The mode
 * stored by the last accepted interstitial request decides which events receive interstitial
 * reports. From OnEnable to OnDisable the component also listens for availability changes.
 */
#include "sdk/ads/AAdProvider.h"

#include "engine/core/Ref.h"
#include "sdk/ads/AdsAvailability.h"

namespace Zendrel::Ads::Providers {

void AAdProvider::ShowInterstitialAd(const std::string& placement, bool isRewardedAdFallback) {
    if (AdsAvailability::InterstitialAdsDisabled()) return;
    _currentPlacement = placement;
    // Stored before the hook runs, because a report raised from inside that call already depends
    // on it.
    _usingFallback = isRewardedAdFallback;
    ProviderShowInterstitialAd(placement);
}

void AAdProvider::ShowRewardedAd(const std::string& placement) {
    if (AdsAvailability::RewardedAdsDisabled()) return;
    _currentPlacement = placement;
    ProviderShowRewardedAd(placement);
}

void AAdProvider::OnEnable() {
    // Enabling again without a disable in between keeps the one subscription, so a change is not
    // handled twice.
    if (_availabilitySubscription) return;
    // The subscription may outlive this component by a moment (a change raised while it is destroyed).
    _availabilitySubscription = AdsAvailability::AddChanged([self = engine::Ref<AAdProvider>(*this)] {
        if (auto* provider = self.get()) provider->AvailabilityChanged();
    });
}

void AAdProvider::OnDisable() {
    AdsAvailability::RemoveChanged(_availabilitySubscription);
    // Clearing the token lets the next OnEnable subscribe again; with the old one kept, its guard
    // would return early.
    _availabilitySubscription = {};
}

void AAdProvider::AvailabilityChanged() {
    // Changes that arrive before initialisation are dropped, not queued.
    if (!IsInitialized()) return;
    OnAdAvailabilityChanged(AdsAvailability::InterstitialAdsEnabled(), AdsAvailability::RewardedAdsEnabled());
}

// The mode outlasts the ad that set it: an interstitial loaded after a fallback show is still
// reported as rewarded, until another accepted interstitial request changes the mode.
void AAdProvider::OnInterstitialAdLoaded(const AdInfo& adInfo) {
    (_usingFallback ? OnRewardedAdLoadedEvent : OnInterstitialAdLoadedEvent).Invoke(adInfo);
}
void AAdProvider::OnInterstitialAdOpened(const AdInfo& adInfo) {
    (_usingFallback ? OnRewardedAdOpenedEvent : OnInterstitialAdOpenedEvent).Invoke(adInfo);
}
void AAdProvider::OnInterstitialAdClosed(const AdInfo& adInfo, bool showFailed) {
    (_usingFallback ? OnRewardedAdClosedEvent : OnInterstitialAdClosedEvent).Invoke(adInfo, showFailed);
}
// Goes through the closed report so that the fallback routing applies to failures too.
void AAdProvider::OnInterstitialAdShowFailed(const AdInfo& adInfo) {
    OnInterstitialAdClosed(adInfo, true);
}
void AAdProvider::OnRewardedAdLoaded(const AdInfo& adInfo) {
    OnRewardedAdLoadedEvent.Invoke(adInfo);
}
void AAdProvider::OnRewardedAdOpened(const AdInfo& adInfo) {
    OnRewardedAdOpenedEvent.Invoke(adInfo);
}
void AAdProvider::OnRewardedAdClosed(const AdInfo& adInfo, bool showFailed) {
    OnRewardedAdClosedEvent.Invoke(adInfo, showFailed);
}
void AAdProvider::OnRewardedAdShowFailed(const AdInfo& adInfo) {
    OnRewardedAdClosedEvent.Invoke(adInfo, true);
}
// The closing reports do not call this, so a provider has to report the reward separately, also
// when an interstitial stands in for a rewarded ad.
void AAdProvider::GiveReward() {
    OnRewardedAdRewardEvent.Invoke();
}
void AAdProvider::OnBannerAdLoaded() {
    OnBannerAdLoadedEvent.Invoke();
}
void AAdProvider::OnBannerAdShowed() {
    OnBannerAdShowedEvent.Invoke();
}
void AAdProvider::OnBannerAdHidden() {
    OnBannerAdHiddenEvent.Invoke();
}
void AAdProvider::OnBannerAdDestroyed() {
    OnBannerAdDestroyedEvent.Invoke();
}

}  // namespace Zendrel::Ads::Providers
