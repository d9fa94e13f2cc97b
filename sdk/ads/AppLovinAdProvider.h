#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "sdk/ads/AAdProvider.h"
#include "sdk/ads/AdUnitWaterfall.h"
#include "sdk/ads/AdsSettings.h"
#include "sdk/ads/ParallelAdUnitWaterfall.h"
#include "sdk/core/IInitializable.h"
#include "services/IMediationAdsService.h"

namespace Zendrel::Ads::Providers {

// The provider over the mediation ad SDK. Interstitials and rewarded ads come from waterfalls loaded side by
// side; at show time the ready unit with the best cached revenue wins, the priority order breaking ties. One
// banner comes from a banner waterfall. Every paid impression is reported with its revenue.
//
// Two clocks: time stamps (request times, no-fill times, load durations) are unscaled seconds (StampNow);
// every wait (load time-out, retry pause, staggered start) is a routine on this object in scaled game time
// (GameTimeWait), so it stretches while the game is slowed and stands still at time scale 0.
class AppLovinAdProvider : public AAdProvider {
  public:
    static constexpr double _revenueEqualityTolerance = 0.000001;
    // A unit whose answer never came is asked again after this long without a time-out.
    static constexpr double kStaleLoadSecondsWithoutTimeout = 120.0;
    static constexpr int kNoFillErrorCode = 204;

    using Waterfall = Internal::ParallelAdUnitWaterfall::Waterfall;

    // The state of one full-screen format: its waterfalls, what is loading, its caches and routines.
    struct Format {
        const char* name;  // "interstitial" or "rewarded"
        Internal::ParallelAdUnitWaterfall waterfalls;
        std::optional<std::string> previousReady;
        std::map<std::string, double> revenue;  // never below 0
        std::map<std::string, int> priority;    // rank, 0 first
        std::map<std::string, double> loading;  // request time
        std::map<std::string, engine::CoroutineHandle> timeouts;
        double parallelLoadDelay = 0.0;
    };

    std::string Name() const override { return "AppLovinMAX"; }
    bool IsInterstitialAdAvailable() override;
    bool IsRewardedAdAvailable() override;
    void OnAdAvailabilityChanged(bool interstitialAdsEnabled, bool rewardedAdsEnabled) override;
    void Initialize() override;
    void SetUserId(const std::string& userId) override;
    void CreateBanner(BannerPosition position, BannerSize size) override;
    void DestroyBanner() override;
    void HideBanner() override;
    void UnhideBanner() override;
    void SetBannerBackgroundColor(engine::Color color) override;
    void OnDestroy() override;

    // Runs once per process, when remote configuration is ready (at once when it already is).
    void SetupWithRemoteConfig();

    // Loading (every waterfall of a format; one waterfall from its current suitable unit).
    void LoadInterstitialParallel() { LoadParallel(_interstitial); }
    void LoadRewardedAdParallel() { LoadParallel(_rewarded); }
    void LoadInterstitial(const Waterfall& waterfall) { Load(_interstitial, waterfall); }
    void LoadRewardedAd(const Waterfall& waterfall) { Load(_rewarded, waterfall); }
    bool IsInNoFillCooldown(const Internal::AdUnitWaterfall& waterfall, const std::string& adUnit) const;

    // The best ready unit of a format's current units, else the first ready unit of all; none when none is.
    std::optional<std::string> BestReadyAdUnit(const Format& format) const;
    // Orders a waterfall by cached revenue, then rank, and moves it to its first ready unit.
    void SortByRevenue(const Format& format, Internal::AdUnitWaterfall& waterfall) const;

    static bool IsNoFillError(int code) { return code == kNoFillErrorCode; }
    static bool IsInternetError(int code) { return code == -1009 || code == -1001 || code == -1000; }

    // The two clocks.
    static double StampNow();
    static engine::WaitForSeconds GameTimeWait(double seconds);

    // Inspection.
    const Format& Interstitials() const { return _interstitial; }
    const Format& RewardedAds() const { return _rewarded; }
    const Internal::AdUnitWaterfall& BannerWaterfall() const { return _bannerAdUnitWaterfall; }
    const std::map<std::string, double>& NoFillCooldowns() const { return _adUnitNoFillCooldownMap; }
    double AdLoadTimeoutSeconds() const { return _adLoadTimeoutSeconds; }
    const std::optional<std::string>& CurrentBannerAdUnit() const { return _currentBannerAdUnit; }

  protected:
    void ProviderShowInterstitialAd(const std::string& placement) override { Show(_interstitial, placement); }
    void ProviderShowRewardedAd(const std::string& placement) override { Show(_rewarded, placement); }

  private:
    bool IsRewarded(const Format& format) const { return &format == &_rewarded; }
    bool Disabled(const Format& format) const;
    bool IsReady(const Format& format, const std::string& adUnit) const;
    bool AnyReady(const Format& format) const;
    static void Configure(Format& format, const std::vector<ParallelAdUnitGroup>& groups,
                          const std::vector<std::string>& fallbackList);
    static void ApplyPriorityOrder(Format& format, const std::vector<std::string>& order);
    static void TrimCaches(Format& format);
    void SetupFormatWithRemoteConfig(Format& format, const char* parallelKey, const char* listKey,
                                     const char* priorityKey);
    std::optional<std::vector<std::vector<std::string>>> RemoteParallelList(const char* key) const;
    void UpdateRevenueCache(const services::MediationAdInfo& ad);
    void RegisterCallbacks();
    void OnSdkInitialized();
    void Show(Format& format, const std::string& placement);

    // Reports of the format through the provider base (interstitials follow the fallback rule).
    void RaiseLoaded(const Format& format, const AdInfo& info);
    void RaiseOpened(const Format& format, const AdInfo& info);
    void RaiseClosed(const Format& format, const AdInfo& info, bool showFailed);

    void OnAdLoaded(Format& format, const std::string& adUnit, const services::MediationAdInfo& ad);
    void OnAdDisplayed(Format& format, const services::MediationAdInfo& ad);
    void OnAdHidden(Format& format, const std::string& adUnit, const services::MediationAdInfo& ad);
    void OnAdDisplayFailed(Format& format, const std::string& adUnit, const services::MediationError& error,
                           const services::MediationAdInfo& ad);
    void OnAdLoadFailed(Format& format, const std::string& adUnit, const services::MediationError& error);
    void OnBannerLoaded(const services::MediationAdInfo& ad);
    void OnBannerLoadFailed(const std::string& adUnit, const services::MediationError& error);
    void OnRevenuePaid(const services::MediationAdInfo& ad);

    void LoadParallel(Format& format);
    void Load(Format& format, const Waterfall& waterfall);
    // Drops loading entries older than the time-out plus the retry pause (their answer is not coming).
    void DropStaleLoads(Format& format);
    void CancelTimeout(Format& format, const std::string& adUnit);
    void CancelAllTimeouts(Format& format);
    engine::Coroutine LoadWithDelay(Format& format, double delay);
    engine::Coroutine AdLoadTimeoutRoutine(Format& format, std::string adUnit, Waterfall waterfall);
    engine::Coroutine ReloadRoutineMax(Format& format, std::string adUnit, int errorCode);

    std::shared_ptr<services::IMediationAdsService> _sdk;
    Format _interstitial{"interstitial"};
    Format _rewarded{"rewarded"};
    Internal::AdUnitWaterfall _bannerAdUnitWaterfall;
    std::optional<std::string> _currentBannerAdUnit;
    bool _isShowingBanner = false;
    bool _isBannerLoaded = false;
    float _adLoadTimeoutSeconds = 0.0f;
    std::map<std::string, double> _adUnitNoFillCooldownMap;
    std::map<std::string, double> _adUnitLastNoFillTime;
    bool _remoteSetupDone = false;
    Core::InitializedSubscription _remoteConfigWait;
};

}  // namespace Zendrel::Ads::Providers
