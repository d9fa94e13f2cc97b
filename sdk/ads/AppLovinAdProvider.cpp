/*
 * Runs interstitial, rewarded and banner ads through the mediation SDK. The first two share
 * methods that work on a Format, which holds that kind's waterfalls, cached revenues, priority
 * ranks, load stamps and the unit picked for the next show. Initialize fills these from the
 * settings and starts the SDK; SetupWithRemoteConfig may replace them once. SDK answers enter
 * through RegisterCallbacks: a load re-sorts its waterfall and picks the best ready unit, Show
 * uses up that pick, and a hidden ad starts the next load. Banners have a waterfall of their own
 * and remember the unit last created.
 */
#include "sdk/ads/AppLovinAdProvider.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonText.h"
#include "sdk/ads/AdInfoExtensions.h"
#include "sdk/ads/AdUnitCooldownParser.h"
#include "sdk/ads/AdsAvailability.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/ads/BannerPositionExtensions.h"
#include "sdk/analytics/AdImpressionData.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/core/IInitializableExtensions.h"
#include "sdk/core/ListParser.h"
#include "sdk/core/SerializableTimeSpan.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"
#include "services/AdServices.h"

namespace Zendrel::Ads::Providers {
namespace {

using RemoteConfig::RemoteConfigManager;

// Units without a rank share INT_MAX, so a ranked unit comes before them and two unranked ones
// tie.
int RankOf(const std::map<std::string, int>& priority, const std::string& adUnit) {
    auto it = priority.find(adUnit);
    return it == priority.end() ? INT_MAX : it->second;
}

// An absent value means that no revenue has been reported for the unit, which the choice of unit
// treats differently from a reported 0.
std::optional<double> CachedRevenue(const std::map<std::string, double>& revenue, const std::string& adUnit) {
    auto it = revenue.find(adUnit);
    if (it == revenue.end()) return std::nullopt;
    return it->second;
}

// Only the text is lowered, so the fragment must be passed in lower case. The unsigned char
// parameter matters: tolower is undefined for negative values other than EOF.
bool Contains(const std::string& text, const char* fragment) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find(fragment) != std::string::npos;
}

// A duration key in seconds: absent when the key is missing, 0 when its text does not parse.
std::optional<double> RemoteSeconds(const char* key) {
    std::optional<std::string> text;
    if (!RemoteConfigManager::Instance().TryGetString(key, text)) return std::nullopt;
    try {
        return Core::SerializableTimeSpan::Parse(text.value_or("")).TotalSeconds();
    } catch (const std::exception&) {
        return 0.0;
    }
}

}  // namespace

// ---- Availability and start-up ----------------------------------------------------------------------------

bool AppLovinAdProvider::Disabled(const Format& format) const {
    return IsRewarded(format) ? AdsAvailability::RewardedAdsDisabled()
                              : AdsAvailability::InterstitialAdsDisabled();
}

bool AppLovinAdProvider::IsReady(const Format& format, const std::string& adUnit) const {
    // Until Initialize has set the SDK, nothing counts as ready, so availability can be asked at
    // any time.
    if (!_sdk) return false;
    return IsRewarded(format) ? _sdk->IsRewardedAdReady(adUnit) : _sdk->IsInterstitialReady(adUnit);
}

bool AppLovinAdProvider::AnyReady(const Format& format) const {
    // The remembered pick answers without asking the SDK. Otherwise every unit of every waterfall
    // is asked, not just the current ones, because BestReadyAdUnit can fall back to any of them.
    if (format.previousReady) return true;
    for (const auto& adUnit : format.waterfalls.AllAdUnits()) {
        if (IsReady(format, adUnit)) return true;
    }
    return false;
}

bool AppLovinAdProvider::IsInterstitialAdAvailable() {
    return AnyReady(_interstitial);
}

bool AppLovinAdProvider::IsRewardedAdAvailable() {
    return AnyReady(_rewarded);
}

void AppLovinAdProvider::Initialize() {
    // Emptied first, so that missing settings or a platform other than the two below leave no
    // units from an earlier call.
    _interstitial.waterfalls.Set({});
    _rewarded.waterfalls.Set({});
    _bannerAdUnitWaterfall.SetAdUnits({});
    const auto settings = AdsSettings::TryLoad();
    if (!settings) {
        engine::Log::Error(
            "Error: AdsSettings does not exist! Go to Project Settings -> Zendrel -> Ads and set Android and "
            "iOS "
            "keys.");
        return;
    }
    const auto platform = engine::Application::platform();
    if (platform == engine::RuntimePlatform::Android) {
        Configure(_interstitial, settings->ApplovinAndroidInterstitialParallelGroups(),
                  settings->ApplovinAndroidInterstitialAdUnitList());
        Configure(_rewarded, settings->ApplovinAndroidRewardedParallelGroups(),
                  settings->ApplovinAndroidRewardedAdUnitList());
        // Ranks come after the units: TrimCaches drops the rank of a unit that is in no waterfall,
        // so with the waterfalls still empty it would drop them all.
        ApplyPriorityOrder(_interstitial, settings->ApplovinAndroidInterstitialPriorityOrder());
        TrimCaches(_interstitial);
        ApplyPriorityOrder(_rewarded, settings->ApplovinAndroidRewardedPriorityOrder());
        TrimCaches(_rewarded);
        _bannerAdUnitWaterfall.SetAdUnits(settings->ApplovinAndroidBannerAdUnitList());
    } else if (platform == engine::RuntimePlatform::IPhonePlayer) {
        Configure(_interstitial, settings->ApplovinIosInterstitialParallelGroups(),
                  settings->ApplovinIosInterstitialAdUnitList());
        Configure(_rewarded, settings->ApplovinIosRewardedParallelGroups(),
                  settings->ApplovinIosRewardedAdUnitList());
        ApplyPriorityOrder(_interstitial, settings->ApplovinIosInterstitialPriorityOrder());
        TrimCaches(_interstitial);
        ApplyPriorityOrder(_rewarded, settings->ApplovinIosRewardedPriorityOrder());
        TrimCaches(_rewarded);
        _bannerAdUnitWaterfall.SetAdUnits(settings->ApplovinIosBannerAdUnitList());
    }
    _adLoadTimeoutSeconds = settings->ApplovinAdLoadTimeoutSeconds();
    _interstitial.parallelLoadDelay = settings->ApplovinInterstitialLoadDelaySeconds();
    _rewarded.parallelLoadDelay = settings->ApplovinRewardedLoadDelaySeconds();
    _adUnitNoFillCooldownMap =
        Internal::AdUnitCooldownParser::Parse(settings->ApplovinAdUnitNoFillCooldowns());

    _sdk = services::AdServices::Mediation();
    // The settings are already in place here, so remote values replace them and not the other way
    // round. The reference makes the callback do nothing once the provider is gone.
    _remoteConfigWait = Core::IInitializableExtensions::RunOnInitialized(
        RemoteConfigManager::Instance(), [self = engine::Ref<AppLovinAdProvider>(*this)] {
            if (auto* provider = self.get()) provider->SetupWithRemoteConfig();
        });
    // Set before the SDK starts, because the sdkInitialized answer is what begins the first loads.
    RegisterCallbacks();
    _sdk->Initialize();
    bool pisw = false;
    if (RemoteConfigManager::Instance().TryGetBool("applovin_enable_extra_parameters_pisw", pisw) && pisw)
        _sdk->SetExtraParameter("pisw", "true");
}

void AppLovinAdProvider::OnDestroy() {
    // The manager is reached only if it still exists at teardown, and only when there is a wait to
    // withdraw.
    if (_remoteConfigWait && RemoteConfigManager::InstanceExists())
        Core::IInitializableExtensions::UnregisterRunOnInitialized(RemoteConfigManager::Instance(),
                                                                   _remoteConfigWait);
    _remoteConfigWait = {};
    // Answers still on their way go nowhere.
    if (_sdk) _sdk->SetCallbacks({});
}

// Three adapters bind member functions to SDK callbacks, and each resolves the reference at call
// time so that late answers are ignored. The on adapter passes the arguments through, while the
// other two put their format in front: an interstitial load answer (adUnit, ad) becomes
// OnAdLoaded(_interstitial, adUnit, ad).
void AppLovinAdProvider::RegisterCallbacks() {
    const engine::Ref<AppLovinAdProvider> self(*this);
    auto on = [self](auto method) {
        return [self, method](auto&&... args) {
            if (auto* provider = self.get()) (provider->*method)(std::forward<decltype(args)>(args)...);
        };
    };
    auto interstitial = [self](auto method) {
        return [self, method](auto&&... args) {
            if (auto* provider = self.get())
                (provider->*method)(provider->_interstitial, std::forward<decltype(args)>(args)...);
        };
    };
    auto rewarded = [self](auto method) {
        return [self, method](auto&&... args) {
            if (auto* provider = self.get())
                (provider->*method)(provider->_rewarded, std::forward<decltype(args)>(args)...);
        };
    };
    services::MediationCallbacks callbacks;
    callbacks.sdkInitialized = [self](const services::MediationSdkConfiguration&) {
        if (auto* provider = self.get()) provider->OnSdkInitialized();
    };
    // The display handler takes no separate ad unit, so this wrapper drops the first argument.
    callbacks.interstitialDisplayed = [d = interstitial(&AppLovinAdProvider::OnAdDisplayed)](
                                          const std::string&, const services::MediationAdInfo& ad) { d(ad); };
    callbacks.interstitialHidden = interstitial(&AppLovinAdProvider::OnAdHidden);
    callbacks.interstitialDisplayFailed = interstitial(&AppLovinAdProvider::OnAdDisplayFailed);
    callbacks.interstitialLoaded = interstitial(&AppLovinAdProvider::OnAdLoaded);
    callbacks.interstitialLoadFailed = interstitial(&AppLovinAdProvider::OnAdLoadFailed);
    callbacks.interstitialRevenuePaid = [r = on(&AppLovinAdProvider::OnRevenuePaid)](
                                            const std::string&, const services::MediationAdInfo& ad) {
        r(ad);
    };
    callbacks.rewardedDisplayed = [d = rewarded(&AppLovinAdProvider::OnAdDisplayed)](
                                      const std::string&, const services::MediationAdInfo& ad) { d(ad); };
    callbacks.rewardedHidden = rewarded(&AppLovinAdProvider::OnAdHidden);
    callbacks.rewardedDisplayFailed = rewarded(&AppLovinAdProvider::OnAdDisplayFailed);
    callbacks.rewardedLoaded = rewarded(&AppLovinAdProvider::OnAdLoaded);
    callbacks.rewardedLoadFailed = rewarded(&AppLovinAdProvider::OnAdLoadFailed);
    callbacks.rewardedReceivedReward = [self](const std::string&, const services::MediationReward&,
                                              const services::MediationAdInfo&) {
        // The reward's label and amount are the game's business, not the SDK's.
        if (auto* provider = self.get()) provider->GiveReward();
    };
    // One handler serves all three kinds, since UpdateRevenueCache tells them apart by the ad's
    // format text. The interstitial callback must be assigned before it is copied here.
    callbacks.rewardedRevenuePaid = callbacks.interstitialRevenuePaid;
    callbacks.bannerLoaded = [b = on(&AppLovinAdProvider::OnBannerLoaded)](
                                 const std::string&, const services::MediationAdInfo& ad) { b(ad); };
    callbacks.bannerLoadFailed = on(&AppLovinAdProvider::OnBannerLoadFailed);
    callbacks.bannerRevenuePaid = callbacks.interstitialRevenuePaid;
    _sdk->SetCallbacks(std::move(callbacks));
}

// Remote configuration that arrives before this point only swaps the units, as it loads nothing
// until IsInitialized is true; the loads started here then use the new units.
void AppLovinAdProvider::OnSdkInitialized() {
    LoadInterstitialParallel();
    LoadRewardedAdParallel();
    SetIsInitialized(true);
}

void AppLovinAdProvider::SetUserId(const std::string& userId) {
    if (_sdk) _sdk->SetUserId(userId);
}

// ---- Configuration ----------------------------------------------------------------------------------------

void AppLovinAdProvider::Configure(Format& format, const std::vector<ParallelAdUnitGroup>& groups,
                                   const std::vector<std::string>& fallbackList) {
    std::vector<std::vector<std::string>> lists;
    for (const auto& group : groups) {
        auto valid = group.ValidAdUnits();
        // Groups left with no valid unit are dropped. Groups {a, b} and {} give one waterfall of a
        // and b; only when no group is left does the fallback list serve, as a single waterfall.
        if (!valid.empty()) lists.push_back(std::move(valid));
    }
    if (!lists.empty()) {
        format.waterfalls.Set(lists);
    } else {
        format.waterfalls.SetFromSingle(fallbackList);
    }
    TrimCaches(format);
}

void AppLovinAdProvider::ApplyPriorityOrder(Format& format, const std::vector<std::string>& order) {
    format.priority.clear();
    int rank = 0;
    for (const auto& entry : order) {
        const std::string adUnit(Core::ListParser::Trim(entry));
        // Blank entries and repeats use up no rank, and the first mention counts: a, blank, b, a
        // gives a rank 0 and b rank 1.
        if (adUnit.empty() || format.priority.contains(adUnit)) continue;
        format.priority.emplace(adUnit, rank++);
    }
}

// Forgets the revenue and rank of units that no waterfall holds any more. It has to follow each
// change of the waterfalls or ranks. Removed ranks may leave gaps, which is harmless because ranks
// are only compared.
void AppLovinAdProvider::TrimCaches(Format& format) {
    const auto units = format.waterfalls.AllAdUnits();
    const std::set<std::string> known(units.begin(), units.end());
    std::erase_if(format.revenue, [&](const auto& entry) { return !known.contains(entry.first); });
    std::erase_if(format.priority, [&](const auto& entry) { return !known.contains(entry.first); });
}

std::optional<std::vector<std::vector<std::string>>> AppLovinAdProvider::RemoteParallelList(
    const char* key) const {
    std::optional<std::string> text;
    if (!RemoteConfigManager::Instance().TryGetString(key, text) || !text) return std::nullopt;
    // Only a JSON array of arrays of ad-unit ids counts; anything else is as if the key were missing.
    const auto json = engine::JsonText::TryParse(*text);
    bool valid = json.is_array();
    std::vector<std::vector<std::string>> groups;
    // The first bad group ends the loop and discards those already read: [["a"], "b"] yields
    // nothing. An empty array is valid and yields an empty list, which the caller treats like a
    // missing key.
    for (size_t i = 0; valid && i < json.size(); ++i) {
        const auto& group = json[i];
        valid = group.is_array() &&
                std::all_of(group.begin(), group.end(), [](const auto& id) { return id.is_string(); });
        if (valid) groups.push_back(group.template get<std::vector<std::string>>());
    }
    if (!valid) {
        engine::Log::Warning(std::string("[Ads] Remote \"") + key +
                             "\" is not a list of lists of ad units; it counts as absent.");
        return std::nullopt;
    }
    return groups;
}

void AppLovinAdProvider::SetupFormatWithRemoteConfig(Format& format, const char* parallelKey,
                                                     const char* listKey, const char* priorityKey) {
    auto& remote = RemoteConfigManager::Instance();
    std::vector<std::vector<std::string>> groups;
    // The parallel key wins. Only when it is absent or empty is the plain list read, and that list
    // becomes a single group.
    if (auto parallel = RemoteParallelList(parallelKey); parallel && !parallel->empty()) {
        groups = std::move(*parallel);
    } else {
        std::optional<std::vector<std::string>> list;
        if (remote.TryGetStringList(listKey, list, {}, Core::StringSplitOptions::RemoveEmptyEntries) && list)
            groups.push_back(std::move(*list));
    }
    // Groups without a usable id do not count: a present but empty key keeps the configured units.
    std::erase_if(groups, [](const auto& group) {
        return std::none_of(group.begin(), group.end(),
                            [](const std::string& id) { return !Core::ListParser::Trim(id).empty(); });
    });
    // New units make the old bookkeeping void: timeouts and load stamps belong to the former
    // units, and the remembered pick may name one that is gone. A late answer for such a unit
    // finds no waterfall in OnAdLoaded and is dropped.
    if (!groups.empty()) {
        format.waterfalls.Set(groups);
        TrimCaches(format);
        CancelAllTimeouts(format);
        format.loading.clear();
        format.previousReady = BestReadyAdUnit(format);
        // Before the SDK is initialized no load is started here, as OnSdkInitialized will do it
        // with these units.
        if (!format.previousReady && IsInitialized()) LoadParallel(format);
    }
    std::optional<std::vector<std::string>> priority;
    // A missing key keeps the present ranks, while a present one replaces them, even with an empty
    // list. It is read after the units, because ranks of unknown units are trimmed.
    if (remote.TryGetStringList(priorityKey, priority, {}, Core::StringSplitOptions::RemoveEmptyEntries)) {
        ApplyPriorityOrder(format, priority.value_or(std::vector<std::string>{}));
        TrimCaches(format);
        // New ranks can change the winner among units that are already ready, so the pick is made
        // again.
        format.previousReady = BestReadyAdUnit(format);
    }
}

void AppLovinAdProvider::SetupWithRemoteConfig() {
    // Runs once: a second pass could cancel the timeouts and forget the stamps of loads under way.
    if (_remoteSetupDone) return;
    _remoteSetupDone = true;
    _remoteConfigWait = {};
    auto& remote = RemoteConfigManager::Instance();
    std::optional<std::vector<std::string>> cooldowns;
    if (remote.TryGetStringList("applovin_ad_unit_cooldowns_after_no_fill", cooldowns, {},
                                Core::StringSplitOptions::RemoveEmptyEntries) &&
        cooldowns && !cooldowns->empty()) {
        // The remote list replaces the whole cooldown map from the settings; the two are not
        // merged.
        _adUnitNoFillCooldownMap = Internal::AdUnitCooldownParser::Parse(*cooldowns);
    }
    // Only a missing key keeps the value from the settings; text that cannot be read sets 0.
    if (auto seconds = RemoteSeconds("applovin_parallel_interstitial_load_delay"))
        _interstitial.parallelLoadDelay = *seconds;
    if (auto seconds = RemoteSeconds("applovin_parallel_rewarded_load_delay"))
        _rewarded.parallelLoadDelay = *seconds;
    if (auto seconds = RemoteSeconds("app_lovin_ad_load_timeout_seconds"))
        _adLoadTimeoutSeconds = static_cast<float>(*seconds);
    // These calls can start loads at once, so the cooldowns, delays and timeout above are set
    // first.
    SetupFormatWithRemoteConfig(_interstitial, "applovin_parallel_interstitial_ad_unit_list",
                                "applovin_interstitial_ad_unit_list", "applovin_interstitial_priority_list");
    SetupFormatWithRemoteConfig(_rewarded, "applovin_parallel_rewarded_ad_unit_list",
                                "applovin_rewarded_ad_unit_list", "applovin_rewarded_priority_list");
    std::optional<std::vector<std::string>> banners;
    if (remote.TryGetStringList("applovin_banner_ad_unit_list", banners, {},
                                Core::StringSplitOptions::RemoveEmptyEntries) &&
        banners && !banners->empty()) {
        // The banner already up stays until the next creation.
        _bannerAdUnitWaterfall.SetAdUnits(*banners);
    }
}

// ---- Choosing the unit to show ----------------------------------------------------------------------------

void AppLovinAdProvider::UpdateRevenueCache(const services::MediationAdInfo& ad) {
    if (Core::ListParser::Trim(ad.adUnitIdentifier).empty()) return;
    // Negative, infinite and NaN revenues are stored as 0. Cached values are therefore never below
    // 0, which lets SortByRevenue use -1 for a unit with none.
    const double revenue = std::isfinite(ad.revenue) ? std::max(ad.revenue, 0.0) : 0.0;
    // Rewarded is tested first, so a format text containing both words goes to the rewarded cache.
    // A banner's text contains neither and is not cached.
    if (Contains(ad.adFormat, "rewarded")) {
        _rewarded.revenue[ad.adUnitIdentifier] = revenue;
    } else if (Contains(ad.adFormat, "interstitial")) {
        _interstitial.revenue[ad.adUnitIdentifier] = revenue;
    }
}

// Compares the ready units among the waterfalls' current ones. A unit with known revenue beats one
// without; with neither known, the smaller rank decides. On a full tie the earlier candidate
// stays.
std::optional<std::string> AppLovinAdProvider::BestReadyAdUnit(const Format& format) const {
    std::optional<std::string> best;
    for (const auto& candidate : format.waterfalls.CurrentAdUnits()) {
        if (!IsReady(format, candidate)) continue;
        if (!best) {
            best = candidate;
            continue;
        }
        const auto mine = CachedRevenue(format.revenue, candidate);
        const auto theirs = CachedRevenue(format.revenue, *best);
        const bool smallerRank = RankOf(format.priority, candidate) < RankOf(format.priority, *best);
        bool wins = false;
        if (mine && !theirs) {
            wins = true;
        } else if (mine && theirs) {
            // Higher revenue wins outright. Revenue that is equal, or lower by no more than the
            // tolerance, wins only with a smaller rank: at 0.02 each, rank 1 replaces rank 3.
            wins = *mine > *theirs || (std::abs(*mine - *theirs) <= _revenueEqualityTolerance && smallerRank);
        } else if (!mine && !theirs) {
            wins = smallerRank;
        }
        if (wins) best = candidate;
    }
    if (best) return best;
    // No current unit is ready, so the first ready one anywhere in the waterfalls will do, without
    // regard to revenue.
    for (const auto& adUnit : format.waterfalls.AllAdUnits()) {
        if (IsReady(format, adUnit)) return adUnit;
    }
    return std::nullopt;
}

// Orders one waterfall by falling revenue, then by rank, and moves it to its first ready unit.
// With a at 0.01, b unknown, c at 0.03 and d at 0, the order is c, a, d, b.
void AppLovinAdProvider::SortByRevenue(const Format& format, Internal::AdUnitWaterfall& waterfall) const {
    std::vector<std::string> units(waterfall.begin(), waterfall.end());
    std::stable_sort(units.begin(), units.end(), [&](const std::string& a, const std::string& b) {
        const double revenueA = CachedRevenue(format.revenue, a).value_or(-1.0);
        const double revenueB = CachedRevenue(format.revenue, b).value_or(-1.0);
        // Compared exactly, without the tolerance used in BestReadyAdUnit: near-equality is not
        // transitive, and stable_sort needs a consistent ordering.
        if (revenueA != revenueB) return revenueA > revenueB;
        return RankOf(format.priority, a) < RankOf(format.priority, b);
    });
    waterfall.SetAdUnits(units);
    waterfall.MoveToFirstReady([&](const std::string& adUnit) { return IsReady(format, adUnit); });
}

void AppLovinAdProvider::Show(Format& format, const std::string& placement) {
    // The remembered pick saves a search. Without an SDK the search finds nothing, so that case
    // ends in the failure branch too.
    auto adUnit = format.previousReady ? format.previousReady : BestReadyAdUnit(format);
    if (!adUnit) {
        // The manager has already told its caller that a video started: end that request as a failed show.
        AdInfo info(Name(), format.name);
        info.Placement = placement;
        AdsManager::LogAdShowFailedToAnalytics(info, "no ready ad unit");
        RaiseClosed(format, info, true);
        return;
    }
    // The pick is used up by this show. Left in place, it would keep AnyReady true for an ad that
    // has already been spent.
    format.previousReady.reset();
    if (IsRewarded(format)) {
        _sdk->ShowRewardedAd(*adUnit, placement);
    } else {
        _sdk->ShowInterstitial(*adUnit, placement);
    }
}

// ---- SDK callbacks ----------------------------------------------------------------------------------------

void AppLovinAdProvider::RaiseLoaded(const Format& format, const AdInfo& info) {
    // The three Raise helpers choose the rewarded or interstitial event, which lets the callback
    // handlers below serve both formats.
    IsRewarded(format) ? OnRewardedAdLoaded(info) : OnInterstitialAdLoaded(info);
}

void AppLovinAdProvider::RaiseOpened(const Format& format, const AdInfo& info) {
    IsRewarded(format) ? OnRewardedAdOpened(info) : OnInterstitialAdOpened(info);
}

void AppLovinAdProvider::RaiseClosed(const Format& format, const AdInfo& info, bool showFailed) {
    IsRewarded(format) ? OnRewardedAdClosed(info, showFailed) : OnInterstitialAdClosed(info, showFailed);
}

void AppLovinAdProvider::OnAdLoaded(Format& format, const std::string& adUnit,
                                    const services::MediationAdInfo& ad) {
    // Done before the waterfall lookup, so the timeout and stamp of a unit that has since been
    // replaced are cleared as well.
    CancelTimeout(format, adUnit);
    double loadDuration = 0.0;
    if (auto it = format.loading.find(adUnit); it != format.loading.end()) {
        // The duration runs from the stamp made for this load; without a stamp it stays 0.
        loadDuration = StampNow() - it->second;
        format.loading.erase(it);
    }
    auto waterfall = format.waterfalls.TryGetWaterfallForAdUnit(adUnit);
    // The unit is no longer configured, so its ad is neither cached nor announced as loaded.
    if (!waterfall) {
        TrimCaches(format);
        return;
    }
    UpdateRevenueCache(ad);
    // Taken before the sort, which can make another unit current. If that happens, the timeout of
    // the unit that was current is cancelled too.
    const auto before = waterfall->Current();
    SortByRevenue(format, *waterfall);
    if (before && waterfall->Current() != before) CancelTimeout(format, *before);
    // Chosen before the event is raised, so a listener that asks for availability or shows an ad
    // at once gets the new pick.
    format.previousReady = BestReadyAdUnit(format);
    RaiseLoaded(format, AdInfoExtensions::ToAdInfo(ad, format.name, loadDuration));
}

void AppLovinAdProvider::OnAdDisplayed(Format& format, const services::MediationAdInfo& ad) {
    RaiseOpened(format, AdInfoExtensions::ToAdInfo(ad, format.name, 0.0));
}

void AppLovinAdProvider::OnAdHidden(Format& format, const std::string& adUnit,
                                    const services::MediationAdInfo& ad) {
    RaiseClosed(format, AdInfoExtensions::ToAdInfo(ad, format.name, 0.0), false);
    // Only the waterfall that held the shown unit starts again from its first unit; the others
    // keep their place. If no waterfall holds the unit any more, all of them restart.
    if (auto waterfall = format.waterfalls.TryGetWaterfallForAdUnit(adUnit)) {
        waterfall->MoveToFirst();
        Load(format, waterfall);
    } else {
        format.waterfalls.MoveToFirst();
        LoadParallel(format);
    }
}

void AppLovinAdProvider::OnAdDisplayFailed(Format& format, const std::string& adUnit,
                                           const services::MediationError& error,
                                           const services::MediationAdInfo& ad) {
    // The reload runs as a coroutine, so logging the failure and raising the closed event do not
    // wait for it to finish.
    StartCoroutine(ReloadRoutineMax(format, adUnit, error.code));
    const AdInfo info = AdInfoExtensions::ToAdInfo(ad, format.name, 0.0);
    AdsManager::LogAdShowFailedToAnalytics(info, error.message);
    RaiseClosed(format, info, true);
}

void AppLovinAdProvider::OnBannerLoaded(const services::MediationAdInfo& ad) {
    _isBannerLoaded = true;
    OnBannerAdLoaded();
    // A banner that loads while hidden is not announced as showed; UnhideBanner does that later.
    if (_isShowingBanner) OnBannerAdShowed();
    AdsManager::LogAdLoadedToAnalytics(AdInfoExtensions::ToAdInfo(ad, "banner", 0.0), 0.0);
}

void AppLovinAdProvider::OnBannerLoadFailed(const std::string& adUnit,
                                            const services::MediationError& error) {
    _isBannerLoaded = false;
    AdsManager::LogAdLoadFailedToAnalytics(Name(), "banner", error.message, adUnit);
    // A network error keeps the unit: the next banner asks the same one again.
    if (!IsInternetError(error.code)) _bannerAdUnitWaterfall.MoveNext();
}

void AppLovinAdProvider::OnRevenuePaid(const services::MediationAdInfo& ad) {
    // The paid amount also updates the cache, so it counts in the next sort and pick of its
    // format.
    UpdateRevenueCache(ad);
    Analytics::AdImpressionData data;
    data.AdPlatform = Name();
    data.AdNetwork = ad.networkName;
    data.AdType = ad.adFormat;
    data.Country = _sdk ? _sdk->Configuration().countryCode : std::string();
    data.Placement = ad.placement;
    data.AdUnitId = ad.adUnitIdentifier;
    data.Precision = ad.revenuePrecision;
    data.Revenue = ad.revenue;
    // A failure in analytics is logged and kept from reaching the SDK that made the callback.
    try {
        Analytics::AnalyticsManager::Instance().LogAdImpression(data, nullptr);
    } catch (...) {
        engine::Log::Exception(std::current_exception(), "[Ads] Could not report an ad impression");
    }
}

// ---- Banners ----------------------------------------------------------------------------------------------

void AppLovinAdProvider::CreateBanner(BannerPosition position, BannerSize /*size*/) {
    auto adUnit = _bannerAdUnitWaterfall.Current();
    if (!adUnit || !_sdk) return;
    // Any banner of this unit is removed first, so the new one starts fresh at the requested
    // position.
    _sdk->DestroyBanner(*adUnit);
    _sdk->CreateBanner(*adUnit, BannerPositionExtensions::ToMaxBannerPosition(position));
    _sdk->ShowBanner(*adUnit);
    // Kept apart from the waterfall, which moves on after a failed load: hiding, showing and
    // destroying must reach the unit that was really created.
    _currentBannerAdUnit = adUnit;
}

void AppLovinAdProvider::DestroyBanner() {
    // With no banner there is nothing to destroy and no event to raise. CreateBanner sets the
    // current unit after its own SDK check, which is why the SDK is used here without another.
    if (!_currentBannerAdUnit) return;
    _sdk->DestroyBanner(*_currentBannerAdUnit);
    _isBannerLoaded = false;
    OnBannerAdDestroyed();
    _currentBannerAdUnit.reset();
}

void AppLovinAdProvider::HideBanner() {
    // The wish is recorded even when there is no banner, so that OnBannerLoaded can follow it
    // later.
    _isShowingBanner = false;
    if (!_currentBannerAdUnit) return;
    _sdk->HideBanner(*_currentBannerAdUnit);
    OnBannerAdHidden();
}

void AppLovinAdProvider::UnhideBanner() {
    _isShowingBanner = true;
    if (!_currentBannerAdUnit) return;
    _sdk->ShowBanner(*_currentBannerAdUnit);
    // If the banner has not loaded yet, OnBannerLoaded raises this event once it has.
    if (_isBannerLoaded) OnBannerAdShowed();
}

void AppLovinAdProvider::SetBannerBackgroundColor(engine::Color color) {
    // The colour goes to the current banner and is not stored here; without a banner the call has
    // no effect.
    if (_currentBannerAdUnit)
        _sdk->SetBannerBackgroundColor(*_currentBannerAdUnit, color.r, color.g, color.b, color.a);
}

}  // namespace Zendrel::Ads::Providers
