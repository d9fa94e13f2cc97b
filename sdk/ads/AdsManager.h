#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Event.h"
#include "engine/async/SubscriptionToken.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/RectOffset.h"
#include "engine/math/Vector2.h"
#include "sdk/ads/AAdProvider.h"
#include "sdk/ads/AdInfo.h"
#include "sdk/ads/AdsSaveDataController.h"
#include "sdk/ads/AdsSettings.h"
#include "sdk/ads/BannerPosition.h"
#include "sdk/ads/BannerSize.h"
#include "sdk/ads/IAdFilter.h"
#include "sdk/analytics/AnalyticsParameters.h"
#include "sdk/core/AMonoSingletonInitializable.h"

namespace Zendrel::Ads {

// The one front through which the game shows rewarded videos, interstitials and banners, and through which
// every ad source reports to analytics. Kept across scene loads and created by the first read of Instance();
// it owns one provider, the impression counters, the banner request count, the interstitial rules and the
// rewarded flow with its interstitial fallback. Initialised once its provider is. Main thread only.
//
// Times are the engine's unscaled seconds since start (Now). Tunables are read afresh at every use: the
// remote key, then the settings record, then the built-in fallback.
class AdsManager : public Core::AMonoSingletonInitializable<AdsManager> {
  public:
    static constexpr const char* TypeName = "AdsManager";

    // Makes the provider component on the manager's object. By default the settings record decides: the
    // mediation provider for ApplovinMax, else the dummy one.
    using ProviderFactory =
        std::function<Providers::AAdProvider&(engine::GameObject&, const std::optional<AdsSettings>&)>;

    engine::Event<> OnAdOpenedEvent;
    engine::Event<> OnAdClosedEvent;
    engine::Event<> OnAdShowFailedEvent;
    engine::Event<> OnInterstitialAdLoadedEvent;
    engine::Event<> OnInterstitialAdOpenedEvent;
    engine::Event<> OnInterstitialAdClosedEvent;
    engine::Event<> OnInterstitialAdShowFailedEvent;
    engine::Event<> OnRewardedAdLoadedEvent;
    engine::Event<> OnRewardedAdOpenedEvent;
    engine::Event<> OnRewardedAdClosedEvent;
    engine::Event<> OnRewardedAdShowFailedEvent;
    engine::Event<> OnBannerAdShowedEvent;
    engine::Event<> OnBannerAdHiddenEvent;
    engine::Event<> OnBannerAdDestroyedEvent;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Availability.
    bool IsAdBeingDisplayed() const { return _isInterstitialAdBeingDisplayed || _isRewardedAdBeingDisplayed; }
    bool InterstitialAdAvailable() const;
    bool RewardedAdAvailable() const;
    bool RewardedAdOrFallbackAvailable() const;
    bool AnyAdAvailable() const { return InterstitialAdAvailable() || RewardedAdOrFallbackAvailable(); }
    bool AreAdsPermittedByFilters() const;
    bool IsBannerPermitted() const;
    bool IsIntrinsicAdsEnabled() const;
    // Full-screen ads pause the game only on the other mobile platform; never on Android.
    static bool ShouldPause();
    static double Now();

    bool IsInterstitialAdBeingDisplayed() const { return _isInterstitialAdBeingDisplayed; }
    void SetIsInterstitialAdBeingDisplayed(bool value) { _isInterstitialAdBeingDisplayed = value; }
    bool IsRewardedAdBeingDisplayed() const { return _isRewardedAdBeingDisplayed; }
    void SetIsRewardedAdBeingDisplayed(bool value) { _isRewardedAdBeingDisplayed = value; }
    bool IsBannerAdBeingDisplayed() const { return _isBannerAdBeingDisplayed; }
    void SetIsBannerAdBeingDisplayed(bool value) { _isBannerAdBeingDisplayed = value; }

    // Tunables. A remote cooldown that is not a duration counts as absent (warned once per text).
    bool UseInterstitialAsRewardedFallback() const;
    bool AutoInitialize() const;
    double InterstitialCooldown() const;
    double InterstitialCooldownFromSessionStart() const;
    double InterstitialCooldownAfterRewarded() const;
    bool DestroyBannerOnLowMemory() const;
    int MinimumMemoryForBanners() const;
    std::optional<std::vector<std::string>> IntrinsicAdProvidersPriorityList() const;
    std::optional<std::vector<std::string>> IntrinsicAdProvidersList() const;
    static float AdLoadRetrySeconds();

    // Once only: subscribes to the provider, starts it and becomes initialised when it is.
    void Initialize();
    // Now when initialised, else once the manager is.
    void SetUserId(const std::string& userId);

    bool CanShowInterstitialAd();
    bool ShowInterstitialAd(const std::string& placement);
    bool CanShowRewardedAd();
    // Starts a rewarded request (an interstitial stands in when no rewarded ad is ready, or when forced).
    // The reward is paid at most once, after the closed events; a failed show pays nothing.
    bool ShowRewardedAd(std::function<void()> rewardAction, const std::string& placement,
                        bool forceFallback = false);

    // Banner requests: the banner is up while more are open than held back, and banners are permitted.
    void ShowBanner(BannerPosition position, BannerSize size);
    void PauseBanner();
    void ResumeBanner();
    void DestroyBanner();
    void SetBannerBackgroundColor(engine::Color color);
    void RefreshBannerVisibility();
    engine::Vector2 GetBannerSizeInPixels() const;
    // The screen edges the banner covers, in pixels; none while no banner is displayed.
    std::optional<engine::RectOffset> GetBannerScreenRectOffset() const;

    // Filters are not owned; the same one is registered once.
    void RegisterInterstitialAdFilter(IAdFilter* filter);
    void UnregisterInterstitialAdFilter(IAdFilter* filter);

    // Ad analytics events. Each reaches AnalyticsManager; a failure there is logged, never thrown.
    static void LogAdRequestToAnalytics(const std::string& provider, const std::string& adFormat,
                                        const std::string& adUnit);
    static void LogAdLoadedToAnalytics(const AdInfo& adInfo, double loadDuration);
    static void LogAdLoadFailedToAnalytics(const std::string& provider, const std::string& adFormat,
                                           const std::string& error, const std::string& adUnit);
    static void LogAdLoadTimeoutToAnalytics(const std::string& provider, const std::string& adFormat,
                                            const std::string& adUnit, int timeoutSeconds);
    static void LogAdOpenedToAnalytics(const AdInfo& adInfo);
    static void LogAdClosedToAnalytics(const AdInfo& adInfo);
    static void LogAdShowFailedToAnalytics(const AdInfo& adInfo, const std::string& error);
    static void LogAdUnavailableToAnalytics(const std::string& provider, const std::string& adFormat);
    static void LogAdErrorToAnalytics(const std::string& placement, const std::string& type,
                                      const std::string& error, const std::string& adUnit);
    static void LogAnalyticsEvent(const std::string& eventName, const Analytics::ParameterMap& parameters);
    // The count as a remote-configuration custom signal and an analytics user property.
    static void SetInterstitialImpressions(int count);
    static void SetRewardedImpressions(int count);
    static void Set(const std::string& key, int count);

    // Inspection.
    Providers::AAdProvider* Provider() const { return _adProvider.get(); }
    const AdsSaveDataController& SaveData() const { return *_adsSaveData; }
    int BannerStack() const { return _bannerStack; }
    bool IsBannerLoaded() const { return _isBannerLoaded; }
    BannerPosition CurrentBannerPosition() const { return _bannerPosition; }
    BannerSize CurrentBannerSize() const { return _bannerSize; }
    bool IsBannerPermittedByMemory() const { return _isBannerPermittedByMemory; }
    const std::optional<AdsSettings>& Settings() const { return _settings; }

    // Tests: the provider of the managers created from now on (empty: the settings' choice).
    static void SetProviderFactoryForTests(ProviderFactory factory);

  private:
    static Providers::AAdProvider& CreateProvider(engine::GameObject& object,
                                                  const std::optional<AdsSettings>& settings);
    // A remote duration in seconds; absent when the key is missing or its text is not a duration.
    std::optional<double> RemoteDurationSeconds(const char* key) const;
    void OnAdProviderInitialized();
    void OnLowMemory();
    void Pause();
    void Unpause();
    void GiveReward();
    void Subscribe();
    void Unsubscribe();

    void OnInterstitialAdLoaded(const AdInfo& adInfo);
    void OnInterstitialAdOpened(const AdInfo& adInfo);
    void OnInterstitialAdClosed(const AdInfo& adInfo, bool showFailed);
    void OnRewardedAdLoaded(const AdInfo& adInfo);
    void OnRewardedAdOpened(const AdInfo& adInfo);
    void OnRewardedAdClosed(const AdInfo& adInfo, bool showFailed);
    void OnRewardedAdRewardGiven();
    void OnBannerAdLoaded();
    void OnBannerAdShowed();
    void OnBannerAdHidden();
    void OnBannerAdDestroyed();

    bool _triedToInitialize = false;
    bool _usingFallback = false;
    std::optional<double> _lastInterstitialClosedTime;
    std::optional<double> _lastRewardedClosedTime;
    std::optional<float> _previousTimeScale;
    std::function<void()> _rewardAction;
    std::vector<IAdFilter*> _interstitialAdFilters;
    std::unique_ptr<AdsSaveDataController> _adsSaveData;
    engine::Ref<Providers::AAdProvider> _adProvider;
    bool _isBannerLoaded = false;
    int _bannerStack = 0;
    BannerPosition _bannerPosition = BannerPosition::Top;
    BannerSize _bannerSize = BannerSize::Standard;
    bool _isBannerPermittedByMemory = true;
    bool _wasGiveRewardCallbackInvoked = false;
    bool _isInterstitialAdBeingDisplayed = false;
    bool _isRewardedAdBeingDisplayed = false;
    bool _isBannerAdBeingDisplayed = false;

    std::optional<AdsSettings> _settings;
    std::vector<engine::SubscriptionToken> _providerSubscriptions;
    Core::InitializedSubscription _providerInitializedWait;
    int _lowMemoryListener = 0;
    engine::SubscriptionToken _availabilitySubscription;
    mutable std::map<std::string, std::string> _warnedRemoteTexts;

    static inline ProviderFactory s_providerFactory;
};

}  // namespace Zendrel::Ads
