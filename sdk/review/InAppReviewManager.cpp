/*
 * Decides whether the rating question may be shown and runs the store's review flow. A caller asks
 * ShouldShowInAppReview, reports the showing with IncreaseShowCountAndSave, then either reports a
 * refusal or runs ShowNativeReviewRoutine. What must survive a restart lives in device
 * preferences, while the two limits are static variables overwritten from remote configuration.
 * The count and the timestamp feed the next decision, and the reviewed flag ends the questions for
 * good.
 */
#include "sdk/review/InAppReviewManager.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/text/DateTime.h"
#include "engine/text/NumberFormat.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/analytics/AnalyticsParameters.h"
#include "sdk/remoteconfig/IRemoteConfigProviderExtensions.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"
#include "services/PlayerServices.h"

namespace {

using Zendrel::Analytics::AnalyticsManager;

int64_t NowUnixSeconds() {
    return engine::DateTime::UtcNow().ToUnixSeconds();
}

void LogRating(const char* event, int count) {
    AnalyticsManager::Instance().LogEvent(
        event, Zendrel::Analytics::MakeParameters({{"impression_number", static_cast<int32_t>(count)}}));
}

}  // namespace

bool InAppReviewManager::PlayerReviewedApp() {
    return engine::Preferences::Instance().GetInt(kDidPlayerReviewKey, 0) != 0;
}

int InAppReviewManager::CurrentReviewShowCount() {
    return engine::Preferences::Instance().GetInt(kShowCountKey, 0);
}

int64_t InAppReviewManager::LastShownReviewTimestamp() {
    // The time is kept as text, the form IncreaseShowCountAndSave writes, and the fallback "0"
    // parses to the same 0 as unreadable text.
    const std::string text = engine::Preferences::Instance().GetString(kLastShownTimestampKey, "0");
    return engine::NumberFormat::TryParseInt64(text).value_or(0);
}

bool InAppReviewManager::ShouldShowInAppReview() {
    const auto& remote = Zendrel::RemoteConfig::RemoteConfigManager::Instance();
    // The current limit is its own fallback, so a key without a remote value keeps the last limit
    // in force. Both limits are refreshed before the early returns, and so even when the answer is
    // no.
    MaxTimesToShowInAppReview = Zendrel::RemoteConfig::IRemoteConfigProviderExtensions::GetInt(
        remote, kRemoteMaxShowCountKey, MaxTimesToShowInAppReview);
    MinTimeBetweenShowingAppReview = Zendrel::RemoteConfig::IRemoteConfigProviderExtensions::GetLong(
        remote, kRemoteMinIntervalKey, MinTimeBetweenShowingAppReview);
    if (PlayerReviewedApp()) return false;
    // With a limit of 3, counts 0 to 2 pass and 3 is refused; a limit of 0 turns the question off.
    if (CurrentReviewShowCount() >= MaxTimesToShowInAppReview) return false;
    // Saturating: a last showing far in the future (a clock set back) or a huge interval cannot overflow.
    const int64_t last = LastShownReviewTimestamp();
    int64_t elapsed = 0;
    // With a present-day clock only a hugely negative stored time can overflow, which means the
    // last showing was long ago, so the answer is yes.
    if (__builtin_sub_overflow(NowUnixSeconds(), last, &elapsed)) return last < 0;
    // With the default 43200, a showing 43199 seconds ago refuses and one 43200 seconds ago
    // allows. A stored 0 makes the whole Unix time the elapsed time, so a first showing passes.
    return elapsed >= MinTimeBetweenShowingAppReview;
}

void InAppReviewManager::IncreaseShowCountAndSave() {
    auto& prefs = engine::Preferences::Instance();
    // The new count is both stored and logged, so the first showing is reported as impression 1.
    const int count = CurrentReviewShowCount() + 1;
    prefs.SetInt(kShowCountKey, count);
    prefs.SetString(kLastShownTimestampKey, std::to_string(NowUnixSeconds()));
    prefs.Save();
    LogRating("rating_impression", count);
}

// Nothing is stored here: the showing was already counted, so the limits alone decide when to ask
// again.
void InAppReviewManager::OnPlayerRefusedReview() {
    LogRating("rating_no", CurrentReviewShowCount());
}

void InAppReviewManager::OnPlayerReviewedApp() {
    auto& prefs = engine::Preferences::Instance();
    prefs.SetInt(kDidPlayerReviewKey, 1);
    prefs.Save();
}

engine::Coroutine InAppReviewManager::ShowNativeReviewRoutine() {
    LogRating("rating_yes", CurrentReviewShowCount());
    auto store = services::PlayerServices::StoreReview();

    using Requested = std::optional<std::pair<services::ReviewErrorCode, services::ReviewInfo>>;
    // The callback shares ownership of the result slot, so it can still write there safely if the
    // coroutine is gone by then.
    auto requested = std::make_shared<Requested>();
    store->RequestReviewFlow([requested](services::ReviewErrorCode code, const services::ReviewInfo& info) {
        *requested = std::pair{code, info};
    });
    // Named, not temporaries of the co_await expressions: they must outlive the suspensions.
    const engine::WaitForCondition answered{[requested] { return requested->has_value(); }};
    co_await answered;
    if ((*requested)->first != services::ReviewErrorCode::NoError) {
        engine::Log::Error(services::ToString((*requested)->first));
        co_return;
    }

    auto launched = std::make_shared<std::optional<services::ReviewErrorCode>>();
    store->LaunchReviewFlow((*requested)->second,
                            [launched](services::ReviewErrorCode code) { *launched = code; });
    const engine::WaitForCondition shown{[launched] { return launched->has_value(); }};
    co_await shown;
    if (**launched != services::ReviewErrorCode::NoError) {
        engine::Log::Error(services::ToString(**launched));
        co_return;
    }
    // Reached only when both store steps reported NoError; the earlier exits leave the reviewed
    // flag unset.
    OnPlayerReviewedApp();
}

void InAppReviewManager::ResetForTests() {
    MaxTimesToShowInAppReview = kDefaultMaxTimesToShow;
    MinTimeBetweenShowingAppReview = kDefaultMinTimeBetweenShowing;
}
