/*
 * Reports the cross-promotion panel's impressions and clicks as analytics events; those about one
 * app share a helper that attaches its Id, while the list impression goes out without parameters.
 */
#include "sdk/crosspromo/CrossPromoAnalytics.h"

#include <memory>

#include "sdk/analytics/AnalyticsManager.h"

namespace Zendrel::CrossPromo {
namespace {

void LogGame(const char* event, const CrossPromoInfo& appInfo) {
    auto parameters = std::make_shared<Analytics::AnalyticsParameters>();
    // A record without an Id is still logged, with an empty "game" value.
    parameters->Set("game", appInfo.Id.value_or(std::string()));
    Analytics::AnalyticsManager::Instance().LogEvent(event, parameters);
}

}  // namespace

void CrossPromoAnalytics::LogMainScreenImpression(const CrossPromoInfo& appInfo) {
    LogGame("cp_main_impr", appInfo);
}

void CrossPromoAnalytics::LogAppListImpression() {
    Analytics::AnalyticsManager::Instance().LogEvent("cp_all_impr");
}

void CrossPromoAnalytics::LogMainScreenClick(const CrossPromoInfo& appInfo) {
    LogGame("cp_click_game_main", appInfo);
}

void CrossPromoAnalytics::LogAppListClick(const CrossPromoInfo& appInfo) {
    LogGame("cp_click_game_all", appInfo);
}

}  // namespace Zendrel::CrossPromo
