/*
 * Stands between game code and one ad provider component: it decides whether an ad may be shown,
 * passes the request on, and turns the provider's reports into game events, impression counts and
 * analytics. Awake picks the provider and may start it; shows are refused until it has reported
 * that it is ready. After a show request, the opened report pauses the game, and the closed report
 * resumes it and stamps the time from which cooldowns count. A reward action is held from
 * ShowRewardedAd until GiveReward takes it out or a failed show drops it. Tunables that have a
 * remote key prefer the remote value.
 */
#include "sdk/ads/AdsManager.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "sdk/ads/AdsAvailability.h"
#include "sdk/ads/AppLovinAdProvider.h"
#include "sdk/ads/DummyAdProvider.h"
#include "sdk/core/IInitializableExtensions.h"
#include "sdk/core/ListParser.h"
#include "sdk/core/SerializableTimeSpan.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"

namespace Zendrel::Ads {
namespace {

using RemoteConfig::RemoteConfigManager;

// Whole seconds, cut toward zero, as the refusal warnings give them.
int64_t WholeSeconds(double seconds) {
    // Converting infinity or NaN to an integer is undefined, so these count as 0; 12.9 gives 12.
    if (!std::isfinite(seconds)) return 0;
    return static_cast<int64_t>(std::trunc(seconds));
}

std::optional<bool> RemoteBool(const char* key) {
    bool value = false;
    // The empty result means that no remote value was found, which callers must tell apart from a
    // remote false: false overrides the settings, empty falls through to them.
    if (RemoteConfigManager::Instance().TryGetBool(key, value)) return value;
    return std::nullopt;
}

std::optional<std::vector<std::string>> RemoteList(const char* key) {
    std::optional<std::vector<std::string>> list;
    if (RemoteConfigManager::Instance().TryGetStringList(key, list, {},
                                                         Core::StringSplitOptions::RemoveEmptyEntries))
        return list;
    return std::nullopt;
}

}  // namespace

void AdsManager::SetProviderFactoryForTests(ProviderFactory factory) {
    s_providerFactory = std::move(factory);
}

Providers::AAdProvider& AdsManager::CreateProvider(engine::GameObject& object,
                                                   const std::optional<AdsSettings>& settings) {
    // An installed factory wins over the settings. Otherwise the dummy provider serves both
    // missing settings and a mediation other than ApplovinMax, so the manager has a provider
    // component in each case.
    if (s_providerFactory) return s_providerFactory(object, settings);
    if (settings && settings->MobileProvider() == AdProvider::ApplovinMax)
        return object.AddComponent<Providers::AppLovinAdProvider>();
    return object.AddComponent<Providers::DummyAdProvider>();
}

void AdsManager::Awake() {
    _adsSaveData = std::make_unique<AdsSaveDataController>();
    // The settings must be loaded before the provider is chosen and before AutoInitialize is
    // asked, as both depend on them.
    _settings = AdsSettings::TryLoad();
    _adProvider = engine::Ref<Providers::AAdProvider>(CreateProvider(gameObject(), _settings));
    if (AutoInitialize()) Initialize();
    const int minimum = MinimumMemoryForBanners();
    const int memory = engine::SystemInfo::systemMemorySize();
    // A minimum below 1 turns the limit off, and a memory size below 1 is not held against the
    // device. With a minimum of 2048, a device reporting 1024 gets no banners while one reporting
    // 2048 does. This is worked out once, so a later change of the remote minimum has no effect on
    // this manager.
    _isBannerPermittedByMemory = minimum < 1 || memory < 1 || memory >= minimum;
    // The callback captures a Ref and tests it at each call instead of using a bare this, so a
    // call that comes when the manager is gone does nothing.
    _lowMemoryListener = engine::Application::AddLowMemoryListener([self = engine::Ref<AdsManager>(*this)] {
        if (auto* manager = self.get()) manager->OnLowMemory();
    });
    _availabilitySubscription = AdsAvailability::AddChanged([self = engine::Ref<AdsManager>(*this)] {
        if (auto* manager = self.get()) manager->RefreshBannerVisibility();
    });
}

void AdsManager::OnDestroy() {
    if (_adsSaveData) _adsSaveData->Flush();
    Unsubscribe();
    // A wait that is still pending is cancelled only if the provider component still exists; its
    // token is cleared either way.
    if (auto* provider = _adProvider.get(); provider && _providerInitializedWait)
        Core::IInitializableExtensions::UnregisterRunOnInitialized(*provider, _providerInitializedWait);
    _providerInitializedWait = {};
    // Zero stands for no listener, so a manager whose Awake never ran removes nothing.
    if (_lowMemoryListener != 0) engine::Application::RemoveListener(_lowMemoryListener);
    _lowMemoryListener = 0;
    AdsAvailability::RemoveChanged(_availabilitySubscription);
    _availabilitySubscription = {};
}

void AdsManager::OnApplicationPause(bool paused) {
    // Counts are flushed on going to the background too, since a paused application may be ended
    // without a quit call.
    if (paused && _adsSaveData) _adsSaveData->Flush();
}

void AdsManager::OnApplicationQuit() {
    if (_adsSaveData) _adsSaveData->Flush();
}

// ---- Availability -----------------------------------------------------------------------------------------

bool AdsManager::InterstitialAdAvailable() const {
    auto* provider = _adProvider.get();
    return !AdsAvailability::InterstitialAdsDisabled() && IsInitialized() && provider &&
           provider->IsInterstitialAdAvailable();
}

bool AdsManager::RewardedAdAvailable() const {
    auto* provider = _adProvider.get();
    return !AdsAvailability::RewardedAdsDisabled() && IsInitialized() && provider &&
           provider->IsRewardedAdAvailable();
}

bool AdsManager::RewardedAdOrFallbackAvailable() const {
    if (AdsAvailability::RewardedAdsDisabled()) return false;
    // The rewarded switch is tested before this, so turning rewarded ads off also rules out the
    // interstitial fallback. The fallback itself needs interstitials to be enabled and one to be
    // available.
    return RewardedAdAvailable() || (UseInterstitialAsRewardedFallback() && InterstitialAdAvailable());
}

bool AdsManager::AreAdsPermittedByFilters() const {
    // One refusal is enough, and an empty list permits. Banners obey the same filters through
    // IsBannerPermitted. CanShowAd must not register or unregister filters, because that would
    // change the vector while it is being walked.
    for (auto* filter : _interstitialAdFilters) {
        if (!filter->CanShowAd()) return false;
    }
    return true;
}

bool AdsManager::IsBannerPermitted() const {
    return _isBannerPermittedByMemory && !AdsAvailability::BannerAdsDisabled() && AreAdsPermittedByFilters();
}

bool AdsManager::IsIntrinsicAdsEnabled() const {
    return !AdsAvailability::IntrinsicAdsDisabled();
}

bool AdsManager::ShouldPause() {
    return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer;
}

double AdsManager::Now() {
    // Unscaled time is used because Pause sets the time scale to 0, and cooldowns must be measured
    // independently of that. CanShowInterstitialAd also compares this value directly with the
    // cooldown from session start.
    return engine::Time::unscaledTime();
}

// ---- Tunables ---------------------------------------------------------------------------------------------

bool AdsManager::UseInterstitialAsRewardedFallback() const {
    // A remote value, true or false, decides alone; without one the settings decide, and without
    // settings the fallback is allowed.
    if (auto remote = RemoteBool("use_interstitial_as_rewarded_fallback")) return *remote;
    return _settings ? _settings->UseInterstitialAsRewardedFallback() : true;
}

bool AdsManager::AutoInitialize() const {
    return _settings ? _settings->AutoInitialize() : true;
}

std::optional<double> AdsManager::RemoteDurationSeconds(const char* key) const {
    std::optional<std::string> text;
    // A missing key and a found key without text both count as absent, and no warning is given for
    // them.
    if (!RemoteConfigManager::Instance().TryGetString(key, text) || !text) return std::nullopt;
    try {
        return Core::SerializableTimeSpan::Parse(*text).TotalSeconds();
    } catch (const std::exception& e) {
        // Warned once per key and text, not at every interstitial request.
        auto [it, inserted] = _warnedRemoteTexts.try_emplace(key, *text);
        // The map holds the last bad text of each key. Text A read twice warns once, while A, B, A
        // warns three times, because each change replaces the stored text.
        if (inserted || it->second != *text) {
            it->second = *text;
            engine::Log::Warning(std::string("[Ads] Remote value of \"") + key + "\" is not a duration (\"" +
                                 *text + "\"): " + e.what() + "; it counts as absent.");
        }
        return std::nullopt;
    }
}

double AdsManager::InterstitialCooldown() const {
    // A remote duration of zero is still a value: it switches this cooldown off instead of falling
    // back to the settings. The two cooldowns below work the same way.
    if (auto remote = RemoteDurationSeconds("interstitial_cooldown")) return *remote;
    return _settings ? _settings->InterstitialCooldown() : 0.0;
}

double AdsManager::InterstitialCooldownFromSessionStart() const {
    if (auto remote = RemoteDurationSeconds("interstitial_cooldown_from_session_start")) return *remote;
    return _settings ? _settings->InterstitialCooldownFromSessionStart() : 0.0;
}

double AdsManager::InterstitialCooldownAfterRewarded() const {
    if (auto remote = RemoteDurationSeconds("interstitial_cooldown_after_rewarded")) return *remote;
    return _settings ? _settings->InterstitialCooldownAfterRewarded() : 0.0;
}

bool AdsManager::DestroyBannerOnLowMemory() const {
    if (auto remote = RemoteBool("destroy_banner_on_low_memory")) return *remote;
    return _settings ? _settings->DestroyBannerOnLowMemory() : true;
}

int AdsManager::MinimumMemoryForBanners() const {
    int32_t value = 0;
    // The value is returned without a range check; Awake treats anything below 1 as no limit.
    if (RemoteConfigManager::Instance().TryGetInt("minimum_memory_for_banners", value)) return value;
    return _settings ? _settings->MinimumMemoryForBanners() : 0;
}

std::optional<std::vector<std::string>> AdsManager::IntrinsicAdProvidersPriorityList() const {
    // A remote list replaces the one in the settings as a whole; the two are never merged.
    if (auto remote = RemoteList("intrinsic_ad_providers_priority_list")) return remote;
    if (_settings) return _settings->IntrinsicAdProvidersPriorityList();
    return std::nullopt;
}

std::optional<std::vector<std::string>> AdsManager::IntrinsicAdProvidersList() const {
    return RemoteList("intrinsic_ad_providers_list");
}

float AdsManager::AdLoadRetrySeconds() {
    float value = 0.0f;
    if (RemoteConfigManager::Instance().TryGetFloat("ad_load_retry_seconds", value)) return value;
    // Being static, this can't use the settings held by a manager, so it loads them itself
    // whenever there is no remote value.
    if (auto settings = AdsSettings::TryLoad()) return settings->AdLoadRetrySeconds();
    return 30.0f;
}

// ---- Start-up ---------------------------------------------------------------------------------------------

void AdsManager::Initialize() {
    if (_triedToInitialize) return;
    // Set before the provider is looked at, so there is one attempt per manager: a call that found
    // no provider is not repeated by a later one.
    _triedToInitialize = true;
    auto* provider = _adProvider.get();
    if (!provider) return;
    // Subscribing comes before starting the provider, so that reports raised during its Initialize
    // are not lost.
    Subscribe();
    provider->Initialize();
    _providerInitializedWait =
        Core::IInitializableExtensions::RunOnInitialized(*provider, [self = engine::Ref<AdsManager>(*this)] {
            if (auto* manager = self.get()) manager->OnAdProviderInitialized();
        });
}

void AdsManager::Subscribe() {
    auto& p = *_adProvider;
    const engine::Ref<AdsManager> self(*this);
    // Wraps a member function as an event handler that accepts whatever arguments the event
    // passes. Each handler carries its own Ref and drops the report when the manager is gone.
    auto with = [self](auto method) {
        return [self, method](auto&&... args) {
            if (auto* manager = self.get()) (manager->*method)(std::forward<decltype(args)>(args)...);
        };
    };
    // The position in this list is the only link between a token and its event. Unsubscribe takes
    // the tokens by index 0 to 10, so adding, removing or moving an entry means changing its
    // indexes and its count of 11 as well.
    _providerSubscriptions = {
        p.OnInterstitialAdLoadedEvent.Subscribe(with(&AdsManager::OnInterstitialAdLoaded)),
        p.OnInterstitialAdOpenedEvent.Subscribe(with(&AdsManager::OnInterstitialAdOpened)),
        p.OnInterstitialAdClosedEvent.Subscribe(with(&AdsManager::OnInterstitialAdClosed)),
        p.OnRewardedAdLoadedEvent.Subscribe(with(&AdsManager::OnRewardedAdLoaded)),
        p.OnRewardedAdOpenedEvent.Subscribe(with(&AdsManager::OnRewardedAdOpened)),
        p.OnRewardedAdClosedEvent.Subscribe(with(&AdsManager::OnRewardedAdClosed)),
        p.OnRewardedAdRewardEvent.Subscribe(with(&AdsManager::OnRewardedAdRewardGiven)),
        p.OnBannerAdLoadedEvent.Subscribe(with(&AdsManager::OnBannerAdLoaded)),
        p.OnBannerAdShowedEvent.Subscribe(with(&AdsManager::OnBannerAdShowed)),
        p.OnBannerAdHiddenEvent.Subscribe(with(&AdsManager::OnBannerAdHidden)),
        p.OnBannerAdDestroyedEvent.Subscribe(with(&AdsManager::OnBannerAdDestroyed)),
    };
}

void AdsManager::Unsubscribe() {
    auto* p = _adProvider.get();
    // Without a provider there is nothing to unsubscribe from, and a count other than 11, such as
    // 0 when Subscribe never ran, would make the indexing below invalid. The tokens are then just
    // dropped.
    if (!p || _providerSubscriptions.size() != 11) {
        _providerSubscriptions.clear();
        return;
    }
    auto& s = _providerSubscriptions;
    p->OnInterstitialAdLoadedEvent.Unsubscribe(s[0]);
    p->OnInterstitialAdOpenedEvent.Unsubscribe(s[1]);
    p->OnInterstitialAdClosedEvent.Unsubscribe(s[2]);
    p->OnRewardedAdLoadedEvent.Unsubscribe(s[3]);
    p->OnRewardedAdOpenedEvent.Unsubscribe(s[4]);
    p->OnRewardedAdClosedEvent.Unsubscribe(s[5]);
    p->OnRewardedAdRewardEvent.Unsubscribe(s[6]);
    p->OnBannerAdLoadedEvent.Unsubscribe(s[7]);
    p->OnBannerAdShowedEvent.Unsubscribe(s[8]);
    p->OnBannerAdHiddenEvent.Unsubscribe(s[9]);
    p->OnBannerAdDestroyedEvent.Unsubscribe(s[10]);
    s.clear();
}

void AdsManager::OnAdProviderInitialized() {
    // The wait is over, so its token is cleared and OnDestroy will not try to cancel it.
    _providerInitializedWait = {};
    // Set before the banner work below, so that code reached from there already finds the manager
    // initialized.
    SetIsInitialized(true);
    if (!AdsAvailability::BannerAdsDisabled() && _settings && _settings->TryCreateBannerOnStartup()) {
        if (auto* provider = _adProvider.get()) provider->CreateBanner(_bannerPosition, _bannerSize);
    }
    RefreshBannerVisibility();
}

void AdsManager::SetUserId(const std::string& userId) {
    if (IsInitialized()) {
        if (auto* provider = _adProvider.get()) provider->SetUserId(userId);
        return;
    }
    // Before initialization the id is copied into the callback and handed over later. The provider
    // is looked up again at that moment, since both it and the manager may be gone by then.
    Core::IInitializableExtensions::RunOnInitialized(*this, [self = engine::Ref<AdsManager>(*this), userId] {
        auto* manager = self.get();
        if (!manager) return;
        if (auto* provider = manager->_adProvider.get()) provider->SetUserId(userId);
    });
}

// ---- Interstitials and rewarded ads -----------------------------------------------------------------------

bool AdsManager::CanShowInterstitialAd() {
    // The tests run from here down and the first failure decides. A switched-off format or an
    // uninitialized manager refuses silently, a missing ad is reported to analytics, and filters
    // and cooldowns give a log warning.
    if (AdsAvailability::InterstitialAdsDisabled() || !IsInitialized()) return false;
    if (!InterstitialAdAvailable()) {
        LogAdUnavailableToAnalytics(_adProvider->Name(), "interstitial");
        return false;
    }
    if (!AreAdsPermittedByFilters()) {
        engine::Log::Warning("Interstitial ad will not be displayed because of an ad filter.");
        return false;
    }
    const double now = Now();
    const double fromStart = InterstitialCooldownFromSessionStart();
    // The comparison is strict, here and in the cooldowns below: with a minimum of 60, a request
    // at 59.9 is refused and one at 60 passes.
    if (now < fromStart) {
        engine::Log::Warning(
            engine::Format("Not enough time has passed since session started. Interstitial ad will not be "
                           "displayed. Minimum "
                           "time is {0}s. Current time is {1}s",
                           WholeSeconds(fromStart), WholeSeconds(now)));
        return false;
    }
    // Empty until a rewarded ad has closed, so this cooldown can't block before then. With a close
    // at 80, a cooldown of 30 and a request at 100, 20 seconds have passed and the interstitial is
    // refused until 110.
    if (_lastRewardedClosedTime) {
        const double since = now - *_lastRewardedClosedTime;
        const double cooldown = InterstitialCooldownAfterRewarded();
        if (since < cooldown) {
            engine::Log::Warning(
                engine::Format("Not enough time has passed since the last rewarded ad. Interstitial ad will "
                               "not be displayed. "
                               "Minimum time is {0}s. Current time is {1}s",
                               WholeSeconds(cooldown), WholeSeconds(since)));
            return false;
        }
    }
    if (_lastInterstitialClosedTime) {
        const double since = now - *_lastInterstitialClosedTime;
        const double cooldown = InterstitialCooldown();
        if (since < cooldown) {
            engine::Log::Warning(engine::Format(
                "Not enough time has passed since the last interstitial ad. Interstitial ad will not be "
                "displayed. Minimum time is {0}s. Current time is {1}s",
                WholeSeconds(cooldown), WholeSeconds(since)));
            return false;
        }
    }
    return true;
}

bool AdsManager::ShowInterstitialAd(const std::string& placement) {
    const bool can = CanShowInterstitialAd();
    // The result says that the request was passed to the provider, not that an ad appeared; a
    // failure to show arrives later through OnInterstitialAdClosed.
    if (can) _adProvider->ShowInterstitialAd(placement, false);
    return can;
}

bool AdsManager::CanShowRewardedAd() {
    if (AdsAvailability::RewardedAdsDisabled() || !IsInitialized()) return false;
    // An available interstitial is enough here when the fallback is allowed, so true does not
    // promise a rewarded ad. Cooldowns and ad filters are not asked for rewarded requests.
    if (RewardedAdOrFallbackAvailable()) return true;
    LogAdUnavailableToAnalytics(_adProvider->Name(), "rewarded");
    return false;
}

bool AdsManager::ShowRewardedAd(std::function<void()> rewardAction, const std::string& placement,
                                bool forceFallback) {
    if (!CanShowRewardedAd()) return false;
    // Stored before the provider is called, so that the action is in place if a report arrives
    // during the call. A refused request returns earlier and leaves an action that is already held
    // untouched; an accepted one replaces it.
    _rewardAction = std::move(rewardAction);
    _wasGiveRewardCallbackInvoked = false;
    if (!RewardedAdAvailable() || forceFallback) {
        // Set before the show call because OnRewardedAdClosed reads it. The caller's placement is
        // not used on this path; the provider gets "Fallback" instead.
        _usingFallback = true;
        _adProvider->ShowInterstitialAd("Fallback", true);
    } else {
        _adProvider->ShowRewardedAd(placement);
    }
    return true;
}

void AdsManager::GiveReward() {
    // Taken out first: a reward is paid at most once per request, even when paying calls back in.
    auto reward = std::exchange(_rewardAction, nullptr);
    if (reward) reward();
}

void AdsManager::Pause() {
    if (!ShouldPause()) return;
    // The current scale is remembered so that Unpause can bring it back: a game running at 0.5
    // goes to 0 and returns to 0.5. Elsewhere than on iOS, ShouldPause makes both methods do
    // nothing.
    _previousTimeScale = engine::Time::timeScale();
    engine::AudioListener::setPause(true);
    engine::Time::setTimeScale(0.0f);
}

void AdsManager::Unpause() {
    if (!ShouldPause()) return;
    engine::AudioListener::setPause(false);
    // Falls back to normal speed when no scale was ever saved.
    engine::Time::setTimeScale(_previousTimeScale.value_or(1.0f));
}

// ---- Provider callbacks -----------------------------------------------------------------------------------

void AdsManager::OnInterstitialAdLoaded(const AdInfo& adInfo) {
    OnInterstitialAdLoadedEvent.Invoke();
    LogAdLoadedToAnalytics(adInfo, 0.0);
}

void AdsManager::OnInterstitialAdOpened(const AdInfo& adInfo) {
    // Pausing comes before the events, so handlers already run with the game stopped; the close
    // handlers unpause first for the matching reason.
    Pause();
    _isInterstitialAdBeingDisplayed = true;
    OnInterstitialAdOpenedEvent.Invoke();
    OnAdOpenedEvent.Invoke();
    LogAdOpenedToAnalytics(adInfo);
    // The saved count is raised first and then read back for the manager's own value, so the two
    // agree.
    _adsSaveData->IncrementInterstitialImpressions();
    SetInterstitialImpressions(_adsSaveData->InterstitialImpressions());
}

void AdsManager::OnInterstitialAdClosed(const AdInfo& adInfo, bool showFailed) {
    Unpause();
    _isInterstitialAdBeingDisplayed = false;
    if (showFailed) {
        OnInterstitialAdShowFailedEvent.Invoke();
        OnAdShowFailedEvent.Invoke();
    } else {
        OnInterstitialAdClosedEvent.Invoke();
        OnAdClosedEvent.Invoke();
    }
    // Stamped for a failed show as well, so the interstitial cooldown starts whether or not the ad
    // was seen.
    _lastInterstitialClosedTime = Now();
    _usingFallback = false;
    LogAdClosedToAnalytics(adInfo);
}

void AdsManager::OnRewardedAdLoaded(const AdInfo& adInfo) {
    OnRewardedAdLoadedEvent.Invoke();
    LogAdLoadedToAnalytics(adInfo, 0.0);
}

void AdsManager::OnRewardedAdOpened(const AdInfo& adInfo) {
    Pause();
    // Clears the mark left by an earlier ad, so that only a reward report from this showing counts
    // when it closes.
    _wasGiveRewardCallbackInvoked = false;
    _isRewardedAdBeingDisplayed = true;
    OnRewardedAdOpenedEvent.Invoke();
    OnAdOpenedEvent.Invoke();
    LogAdOpenedToAnalytics(adInfo);
    _adsSaveData->IncrementRewardedImpressions();
    SetRewardedImpressions(_adsSaveData->RewardedImpressions());
}

void AdsManager::OnRewardedAdRewardGiven() {
    // While the ad is on screen the report is only noted, and OnRewardedAdClosed pays once it
    // closes. A report that comes after a close without payment finds the ad no longer displayed
    // and pays at once. Either order pays one time, as GiveReward empties the stored action.
    _wasGiveRewardCallbackInvoked = true;
    if (!_isRewardedAdBeingDisplayed) GiveReward();
}

void AdsManager::OnRewardedAdClosed(const AdInfo& adInfo, bool showFailed) {
    // Stamped before the events, so a closed handler that asks for an interstitial already meets
    // the cooldown after rewarded ads. Failed shows are stamped too.
    _lastRewardedClosedTime = Now();
    Unpause();
    _isRewardedAdBeingDisplayed = false;
    if (showFailed) {
        OnRewardedAdShowFailedEvent.Invoke();
        OnAdShowFailedEvent.Invoke();
        // A failed show never pays, not even through a reward report that comes after it.
        _rewardAction = nullptr;
    } else {
        OnRewardedAdClosedEvent.Invoke();
        OnAdClosedEvent.Invoke();
        // Closing a fallback show is enough to pay, with no reward report needed. Without a report
        // or fallback the action stays stored, which is what lets a late report still pay.
        if (_wasGiveRewardCallbackInvoked || _usingFallback) GiveReward();
    }
    // ShowRewardedAd only ever sets this flag, so it must be cleared on closing; left on, the next
    // rewarded ad would pay without a reward report.
    _usingFallback = false;
    LogAdClosedToAnalytics(adInfo);
}

void AdsManager::OnBannerAdLoaded() {
    _isBannerLoaded = true;
}

void AdsManager::OnBannerAdShowed() {
    _isBannerAdBeingDisplayed = true;
    OnBannerAdShowedEvent.Invoke();
}

void AdsManager::OnBannerAdHidden() {
    _isBannerAdBeingDisplayed = false;
    OnBannerAdHiddenEvent.Invoke();
}

void AdsManager::OnBannerAdDestroyed() {
    // Destroying a visible banner also ends its display, and only the destroyed event is raised
    // for it, not the hidden one.
    _isBannerAdBeingDisplayed = false;
    OnBannerAdDestroyedEvent.Invoke();
}

void AdsManager::RegisterInterstitialAdFilter(IAdFilter* filter) {
    // Null and already registered filters are ignored. The list holds bare pointers and does not
    // own them, so a filter must be unregistered before it is destroyed, or the next permission
    // check would call through a dangling pointer.
    if (!filter) return;
    for (auto* registered : _interstitialAdFilters) {
        if (registered == filter) return;
    }
    _interstitialAdFilters.push_back(filter);
}

void AdsManager::UnregisterInterstitialAdFilter(IAdFilter* filter) {
    // A pointer that is not in the list changes nothing. As registration refuses duplicates, one
    // call removes the filter completely.
    std::erase(_interstitialAdFilters, filter);
}

}  // namespace Zendrel::Ads
