#pragma once

#include <string>

#include "sdk/ads/AAdProvider.h"

namespace Zendrel::Ads::Providers {

// The provider when no mediation is configured: it never has an ad and never reports itself initialised, so
// the ads manager never becomes initialised with it. A show request (none reaches it through the manager)
// opens and at once fails.
class DummyAdProvider : public AAdProvider {
  public:
    std::string Name() const override { return "Dummy"; }
    bool IsInterstitialAdAvailable() override { return false; }
    bool IsRewardedAdAvailable() override { return false; }
    void SetUserId(const std::string&) override {}
    void CreateBanner(BannerPosition, BannerSize) override {}
    void DestroyBanner() override {}
    void HideBanner() override {}
    void UnhideBanner() override {}
    void SetBannerBackgroundColor(engine::Color) override {}

  protected:
    void ProviderShowInterstitialAd(const std::string& placement) override;
    void ProviderShowRewardedAd(const std::string& placement) override;
};

}  // namespace Zendrel::Ads::Providers
