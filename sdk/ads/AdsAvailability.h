#pragma once

#include <functional>
#include <string_view>

#include "engine/async/Event.h"
#include "engine/async/SubscriptionToken.h"

namespace Zendrel::Ads {

// The switches that turn each ad format off: a local switch per format, or else the remote key of that
// format ("disable_interstitial_ads", "disable_rewarded_ads", "disable_banner_ads", "disable_intrinsic_ads";
// a missing key counts as false), read afresh at every query. Changed is raised when a local switch takes a
// new value, on Refresh, and once when remote configuration is ready.
class AdsAvailability {
  public:
    static bool DisableInterstitialAds();
    static void SetDisableInterstitialAds(bool value);
    static bool DisableRewardedAds();
    static void SetDisableRewardedAds(bool value);
    static bool DisableBannerAds();
    static void SetDisableBannerAds(bool value);
    static bool DisableIntrinsicAds();
    static void SetDisableIntrinsicAds(bool value);

    static bool InterstitialAdsDisabled();
    static bool RewardedAdsDisabled();
    static bool BannerAdsDisabled();
    static bool IntrinsicAdsDisabled();
    static bool InterstitialAdsEnabled() { return !InterstitialAdsDisabled(); }
    static bool RewardedAdsEnabled() { return !RewardedAdsDisabled(); }
    static bool BannerAdsEnabled() { return !BannerAdsDisabled(); }
    static bool IntrinsicAdsEnabled() { return !IntrinsicAdsDisabled(); }

    // False when there is no remote-configuration manager; else true only when the key is found and true.
    static bool IsDisabledRemotely(std::string_view key);
    static void Refresh();

    static engine::SubscriptionToken AddChanged(std::function<void()> handler);
    static bool RemoveChanged(engine::SubscriptionToken token);

    // Start-up hooks: at subsystem registration the switches go back to false and every subscriber is
    // dropped; before the first scene, once, the remote-configuration manager is created and Refresh is
    // arranged for when it is ready.
    static void ResetStaticFields();
    static void RegisterRemoteConfigHook();
    // Adds both to their phases. The program calls it once, before running the load hooks.
    static void RegisterLoadHooks();

  private:
    static void Set(bool& field, bool value);
    static engine::Event<>& Changed();

    static inline bool _disableInterstitialAds = false;
    static inline bool _disableRewardedAds = false;
    static inline bool _disableBannerAds = false;
    static inline bool _disableIntrinsicAds = false;
    static inline bool _remoteConfigHookRegistered = false;
};

}  // namespace Zendrel::Ads
