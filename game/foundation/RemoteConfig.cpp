/*
 * Builds the game's fallback values for remote configuration and hands them to the SDK's manager
 * at start-up. RegisterLoadHooks only registers work; when the after-scene phase runs,
 * InitializeRemoteConfig takes the table from a process-wide holder, filling it through
 * BuildDefaults if it is empty, and gives it to the manager. ResetForTests empties that same
 * holder, so the next run builds a fresh table.
 */
#include "game/foundation/RemoteConfig.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/text/DateTime.h"
#include "sdk/core/ApplicationUtils.h"
#include "sdk/core/DateTimeRange.h"
#include "sdk/platform/CloudMessagingInitializer.h"
#include "sdk/platform/CrashlyticsInitializer.h"
#include "sdk/platform/FirebaseInitializer.h"
#include "sdk/remoteconfig/CustomSignalsBridge.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"

namespace {

using Zendrel::Core::DateTimeRange;
using Zendrel::RemoteConfig::RemoteConfigValues;

// The holder is allocated once and never deleted, so no destructor empties it while the process
// shuts down. It starts out null, which InitializeRemoteConfig takes as "not built yet".
std::shared_ptr<RemoteConfigValues>& Installed() {
    static auto* values = new std::shared_ptr<RemoteConfigValues>();
    return *values;
}

DateTimeRange Window(int year, int startMonth, int startDay, int endMonth, int endDay) {
    return DateTimeRange{engine::DateTime(year, startMonth, startDay),
                         engine::DateTime(year, endMonth, endDay)};
}

}  // namespace

std::shared_ptr<RemoteConfigValues> RemoteConfig::BuildDefaults() {
    // Read once, so the five date windows below agree on the year. A process that runs past New
    // Year keeps these windows until the table is built again.
    const int year = engine::DateTime::Now().Year();
    auto values = std::make_shared<RemoteConfigValues>();
    auto& v = *values;
    v["camera_type"] = "TopDown";
    v["open_rewarded_video_on_free_chest_opened"] = false;
    v["car_next_stage_price_multiplier"] = 3.0f;
    v["show_ranking_button"] = true;
    v["is_ranking_coming_soon"] = false;
    // The built-in ranking endpoints (the ranking layer's own defaults): a reserved name that resolves
    // nowhere, so a build without the deployment's values never reaches anyone's server.
    v["ranking_upload_url"] = "https://ranking.brimvale.invalid/upload-score";
    v["ranking_download_base_url"] = "https://ranking.brimvale.invalid/ranking";
    v["ranking_download_cache_duration"] = "01:00:00";
    // Seven days, the same length as RankingSeason::DefaultSeasonDuration, so a season is equally
    // long whether the key is read from here or found missing.
    v["ranking_season_duration"] = "7.00:00:00";
    v["bosses_before_interstitial"] = int32_t{0};
    v["matches_before_interstitial"] = int32_t{0};
    v["auto_select_boosters"] = true;
    v["stamina_enabled"] = true;
    v["remote_offer_name"] = "SPECIAL OFFER";
    // Ends at 00:00 on 22 September: the 20th and 21st are covered in full, the daytime of the
    // 22nd is not.
    v["remote_offer_date_range"] = Window(year, 9, 20, 9, 22);
    v["halloween_date_range"] = Window(year, 10, 10, 10, 31);
    v["christmas_date_range"] = Window(year, 12, 8, 12, 31);
    v["thanksgiving_date_range"] = Window(year, 11, 23, 11, 28);
    v["blackfriday_date_range"] = Window(year, 11, 23, 11, 25);
    v["resurrect_cost_initial"] = int32_t{1};
    v["resurrect_cost_multiplier"] = int32_t{1};
    v["rewarded_ad_search_enabled"] = false;
    v["rewarded_ad_search_poll_interval_ms"] = int32_t{500};
    v["rewarded_ad_search_slow_threshold_ms"] = int32_t{6000};
    v["rewarded_ad_search_timeout_ms"] = int32_t{15000};
    // Empty texts: no economy override, the car records' own values apply.
    v["upgrade_price_factor_per_level"] = "";
    v["car_upgrade_base_prices"] = "";
    v["car_upgrade_price_override_lists"] = "";
    v["car_buy_prices"] = "";
    v["car_special_gem_costs"] = "";
    return values;
}

void RemoteConfig::InitializeRemoteConfig() {
    auto& manager = Zendrel::RemoteConfig::RemoteConfigManager::Instance();
    auto& installed = Installed();
    // A repeated call installs the same table again instead of building a second one.
    if (!installed) installed = BuildDefaults();
    manager.SetDefaultValues(installed);
}

void RemoteConfig::RegisterLoadHooks() {
    // The SDK's quit token first: the chain stops on it, and the update listener is removed when it fires.
    Zendrel::Core::ApplicationUtils::RegisterLoadHooks();
    engine::Application::RunOnLoad(engine::LoadPhase::AfterSceneLoad, &RemoteConfig::InitializeRemoteConfig);
    Zendrel::RemoteConfig::RemoteConfigManager::RegisterLoadHooks();
    Zendrel::RemoteConfig::CustomSignalsBridge::RegisterLoadHooks();
    Zendrel::Platform::FirebaseInitializer::RegisterLoadHooks();
    Zendrel::Platform::CrashlyticsInitializer::RegisterLoadHooks();
    Zendrel::Platform::CloudMessagingInitializer::RegisterLoadHooks();
}

void RemoteConfig::ResetForTests() {
    // The manager is not touched: it keeps the defaults it was given until InitializeRemoteConfig
    // runs again.
    Installed().reset();
}
