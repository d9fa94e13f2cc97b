#pragma once

#include <functional>
#include <string>

namespace services {

// One ad as the mediation SDK describes it in its callbacks.
struct MediationAdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // "INTERSTITIAL", "REWARDED", "BANNER"
    std::string networkName;
    std::string creativeIdentifier;
    std::string placement;
    std::string revenuePrecision;  // "exact", "publisher_defined", "estimated", "undefined"
    double revenue = 0.0;          // what the impression earned, in US dollars
};

// A failed load or show. The codes the ad code acts on: 204 no fill; -1009, -1001 and -1000 network
// errors.
struct MediationError {
    int code = 0;
    std::string message;
};

struct MediationReward {
    std::string label;
    int amount = 0;
};

struct MediationSdkConfiguration {
    std::string countryCode;
};

// What the SDK calls back, all on the main thread and never inside the call that caused them.
struct MediationCallbacks {
    using Ad = std::function<void(const std::string& adUnit, const MediationAdInfo& ad)>;
    using LoadFailed = std::function<void(const std::string& adUnit, const MediationError& error)>;
    using DisplayFailed = std::function<void(const std::string& adUnit, const MediationError& error,
                                             const MediationAdInfo& ad)>;
    using Reward = std::function<void(const std::string& adUnit, const MediationReward& reward,
                                      const MediationAdInfo& ad)>;

    std::function<void(const MediationSdkConfiguration&)> sdkInitialized;
    Ad interstitialDisplayed, interstitialHidden, interstitialLoaded, interstitialRevenuePaid;
    DisplayFailed interstitialDisplayFailed;
    LoadFailed interstitialLoadFailed;
    Ad rewardedDisplayed, rewardedHidden, rewardedLoaded, rewardedRevenuePaid;
    DisplayFailed rewardedDisplayFailed;
    LoadFailed rewardedLoadFailed;
    Reward rewardedReceivedReward;
    Ad bannerLoaded, bannerRevenuePaid;
    LoadFailed bannerLoadFailed;
};

// The mediation ad SDK: interstitial, rewarded and banner ads by ad unit. Main thread only.
class IMediationAdsService {
  public:
    virtual ~IMediationAdsService() = default;

    // Replaces every callback; empty members are not called.
    virtual void SetCallbacks(MediationCallbacks callbacks) = 0;
    // Starts the SDK; sdkInitialized follows once it is ready.
    virtual void Initialize() = 0;
    virtual MediationSdkConfiguration Configuration() = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetExtraParameter(const std::string& key, const std::string& value) = 0;

    virtual void LoadInterstitial(const std::string& adUnit) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnit) = 0;
    virtual void ShowInterstitial(const std::string& adUnit, const std::string& placement) = 0;
    virtual void LoadRewardedAd(const std::string& adUnit) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnit) = 0;
    virtual void ShowRewardedAd(const std::string& adUnit, const std::string& placement) = 0;

    // Position codes: top left 0, top centre 1, top right 2, bottom left 6, bottom centre 7, bottom right 8.
    virtual void CreateBanner(const std::string& adUnit, int positionCode) = 0;
    virtual void ShowBanner(const std::string& adUnit) = 0;
    virtual void HideBanner(const std::string& adUnit) = 0;
    virtual void DestroyBanner(const std::string& adUnit) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnit, float r, float g, float b, float a) = 0;

    // Points to pixels.
    virtual float ScreenDensity() = 0;
    virtual bool IsTablet() = 0;
    // The height in points of an adaptive banner of that width (-1: the screen's width).
    virtual float AdaptiveBannerHeight(float width) = 0;
};

}  // namespace services
