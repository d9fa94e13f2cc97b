/*
 * Keeps ad requests going as a loop: a walk along a waterfall picks a unit, the SDK is asked for
 * it, and a failure or an expired wait leads back into the same walk. Walks, routines and SDK
 * answers share the waterfall's cursor and the format's maps of open requests and time-out
 * routines. A failure that arrives after the cursor has left its unit starts no second walk.
 */
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/ads/AppLovinAdProvider.h"

// How the mediation provider keeps its formats loaded: which unit of a waterfall it asks next, how long it
// waits for an answer, and what a failure, a no-fill, a network error or a time-out leads to.
namespace Zendrel::Ads::Providers {
namespace {

// Truncates toward zero (2.9 gives 2). NaN and infinities give 0, because converting them to an
// integer is undefined.
int64_t WholeSeconds(double seconds) {
    return std::isfinite(seconds) ? static_cast<int64_t>(std::trunc(seconds)) : 0;
}

}  // namespace

double AppLovinAdProvider::StampNow() {
    return engine::Time::unscaledTime();
}

engine::WaitForSeconds AppLovinAdProvider::GameTimeWait(double seconds) {
    return engine::WaitForSeconds{static_cast<float>(seconds)};
}

void AppLovinAdProvider::LoadParallel(Format& format) {
    if (Disabled(format)) return;
    if (format.parallelLoadDelay > 0.0) {
        StartCoroutine(LoadWithDelay(format, format.parallelLoadDelay));
        return;
    }
    // A copy: a load may change nothing here, but the set is not ours to hold a reference into.
    const auto waterfalls = format.waterfalls.Waterfalls();
    for (const auto& waterfall : waterfalls)
        Load(format, waterfall);
}

// Starts the first waterfall at once and the others one delay apart: three waterfalls with a delay
// of 2 start at 0, 2 and 4 game seconds.
engine::Coroutine AppLovinAdProvider::LoadWithDelay(Format& format, double delay) {
    for (size_t i = 0; i < format.waterfalls.Waterfalls().size(); ++i) {
        if (i > 0) {
            co_await GameTimeWait(delay);
            // The list may have shrunk during the wait, so the index is checked again before use.
            if (i >= format.waterfalls.Waterfalls().size()) break;
        }
        Load(format, format.waterfalls.Waterfalls()[i]);
    }
}

// Needs both a no-fill stamp and a configured cooldown. With a cooldown of 60, the unit is passed
// over at 59 seconds and may be asked again from 60 on.
bool AppLovinAdProvider::IsInNoFillCooldown(const Internal::AdUnitWaterfall& waterfall,
                                            const std::string& adUnit) const {
    // The last unit is exempt, so a walk still has something to ask when those before it are
    // cooling down.
    if (waterfall.IsLast(adUnit)) return false;
    auto noFill = _adUnitLastNoFillTime.find(adUnit);
    if (noFill == _adUnitLastNoFillTime.end()) return false;
    auto cooldown = _adUnitNoFillCooldownMap.find(adUnit);
    if (cooldown == _adUnitNoFillCooldownMap.end()) return false;
    const double elapsed = StampNow() - noFill->second;
    if (!(cooldown->second > elapsed)) return false;
    engine::Log::Warning(
        engine::Format("Ad unit {0} in cooldown from no-fill. Cooldown is {1}s. Elapsed time is {2}s.",
                       adUnit, WholeSeconds(cooldown->second), WholeSeconds(elapsed)));
    return true;
}

// Without this, a request that is never answered would make walks pass its unit over for good.
// With a time-out of 10 and a retry pause of 5, an entry goes at age 15.
void AppLovinAdProvider::DropStaleLoads(Format& format) {
    if (format.loading.empty()) return;
    const double staleAge = _adLoadTimeoutSeconds > 0.0f ? static_cast<double>(_adLoadTimeoutSeconds) +
                                                               AdsManager::AdLoadRetrySeconds()
                                                         : kStaleLoadSecondsWithoutTimeout;
    const double now = StampNow();
    for (auto it = format.loading.begin(); it != format.loading.end();) {
        if (now - it->second >= staleAge) {
            engine::Log::Warning(
                engine::Format("[Ads] No answer for {0} ad unit {1} after {2}s; it may be asked again.",
                               format.name, it->first, WholeSeconds(now - it->second)));
            it = format.loading.erase(it);
        } else {
            ++it;
        }
    }
}

// Leaves the cursor on the unit it requests; ReloadRoutineMax relies on that to tell a current
// failure from a late one.
void AppLovinAdProvider::Load(Format& format, const Waterfall& waterfall) {
    if (!waterfall || !_sdk) return;
    DropStaleLoads(format);
    std::set<std::string> passed;
    std::string adUnit;
    while (true) {
        if (Disabled(format)) return;
        auto current = waterfall->Current();
        if (!current) return;
        // Back at a unit passed in this walk: every unit is loading or cooling down.
        if (!passed.insert(*current).second) return;
        if (format.loading.contains(*current) || IsInNoFillCooldown(*waterfall, *current)) {
            waterfall->MoveNext();
            continue;
        }
        adUnit = *current;
        break;
    }
    // A time-out routine can outlive its loading entry: at time scale 0 the entry still ages while
    // the routine stands still. Left running, it would later move the waterfall on for a request
    // already replaced.
    CancelTimeout(format, adUnit);
    format.loading[adUnit] = StampNow();
    if (IsRewarded(format)) {
        _sdk->LoadRewardedAd(adUnit);
    } else {
        _sdk->LoadInterstitial(adUnit);
    }
    AdsManager::LogAdRequestToAnalytics(Name(), format.name, adUnit);
    if (_adLoadTimeoutSeconds > 0.0f)
        format.timeouts[adUnit] = StartCoroutine(AdLoadTimeoutRoutine(format, adUnit, waterfall));
}

void AppLovinAdProvider::CancelTimeout(Format& format, const std::string& adUnit) {
    auto it = format.timeouts.find(adUnit);
    if (it == format.timeouts.end()) return;
    const auto handle = std::move(it->second);
    format.timeouts.erase(it);
    StopCoroutine(handle);
}

void AppLovinAdProvider::CancelAllTimeouts(Format& format) {
    auto timeouts = std::exchange(format.timeouts, {});
    for (const auto& [adUnit, handle] : timeouts)
        StopCoroutine(handle);
}

engine::Coroutine AppLovinAdProvider::AdLoadTimeoutRoutine(Format& format, std::string adUnit,
                                                           Waterfall waterfall) {
    const double timeout = _adLoadTimeoutSeconds;
    co_await GameTimeWait(timeout);
    // The routine drops its own handle first; otherwise a CancelTimeout for this unit, even from
    // the Load below, would stop the routine while it runs.
    format.timeouts.erase(adUnit);
    AdsManager::LogAdLoadTimeoutToAnalytics(Name(), format.name, adUnit,
                                            static_cast<int>(WholeSeconds(timeout)));
    // The unit stays in the loading set until its answer comes: walks pass it over meanwhile.
    if (!waterfall) co_return;
    if (!waterfall->MoveNext()) {
        co_await GameTimeWait(AdsManager::AdLoadRetrySeconds());
        waterfall->MoveToFirst();
    }
    Load(format, waterfall);
}

void AppLovinAdProvider::OnAdLoadFailed(Format& format, const std::string& adUnit,
                                        const services::MediationError& error) {
    CancelTimeout(format, adUnit);
    // Cleared before the reload, whose walk would otherwise pass this unit over as still loading.
    format.loading.erase(adUnit);
    StartCoroutine(ReloadRoutineMax(format, adUnit, error.code));
    AdsManager::LogAdLoadFailedToAnalytics(Name(), format.name, error.message, adUnit);
}

// A network error leaves the cursor in place and retries after the pause. Other failures of a
// known unit move the cursor on and load at once, pausing only when MoveNext reports no further
// unit.
engine::Coroutine AppLovinAdProvider::ReloadRoutineMax(Format& format, std::string adUnit, int errorCode) {
    // Stamped before the check below, so a late no-fill still starts the cooldown.
    if (IsNoFillError(errorCode)) _adUnitLastNoFillTime[adUnit] = StampNow();
    Waterfall waterfall = format.waterfalls.TryGetWaterfallForAdUnit(adUnit);
    const bool found = static_cast<bool>(waterfall);
    // The waterfall has moved on (a time-out or another answer): this failure starts nothing.
    if (found && waterfall->Current() != adUnit) co_return;
    // A unit found in no waterfall falls back to the first one, whose cursor is not moved.
    if (!found && !format.waterfalls.IsEmpty()) waterfall = format.waterfalls.Waterfalls().front();
    const bool networkError = IsInternetError(errorCode);
    const bool wrapped = found && !networkError && !waterfall->MoveNext();
    if (networkError || !waterfall || wrapped) {
        co_await GameTimeWait(AdsManager::AdLoadRetrySeconds());
        if (waterfall) {
            Load(format, waterfall);
        } else {
            LoadParallel(format);
        }
        co_return;
    }
    Load(format, waterfall);
}

void AppLovinAdProvider::OnAdAvailabilityChanged(bool interstitialAdsEnabled, bool rewardedAdsEnabled) {
    const std::pair<Format*, bool> formats[] = {{&_interstitial, interstitialAdsEnabled},
                                                {&_rewarded, rewardedAdsEnabled}};
    for (auto [format, enabled] : formats) {
        if (!enabled || AnyReady(*format)) continue;
        // Stale entries go first, or an unanswered request would block the restart below.
        DropStaleLoads(*format);
        if (!format->loading.empty()) continue;
        format->waterfalls.MoveToFirst();
        LoadParallel(*format);
    }
}

}  // namespace Zendrel::Ads::Providers
