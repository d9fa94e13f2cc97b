/*
 * Answers each show request on the spot with an opened and then a closed report, so no request is
 * left waiting for its end.
 */
#include "sdk/ads/DummyAdProvider.h"

namespace Zendrel::Ads::Providers {

void DummyAdProvider::ProviderShowInterstitialAd(const std::string&) {
    OnInterstitialAdOpened(AdInfo("Dummy", "interstitial"));
    OnInterstitialAdClosed(AdInfo("Dummy", "interstitial"), true);
}

void DummyAdProvider::ProviderShowRewardedAd(const std::string&) {
    OnRewardedAdOpened(AdInfo("Dummy", "rewarded"));
    OnRewardedAdClosed(AdInfo("Dummy", "rewarded"), true);
}

}  // namespace Zendrel::Ads::Providers
