#include "game/liveops/RankingSeasonEndedNotification.h"

#include "engine/ui/Localization.h"
#include "game/foundation/RankingSeason.h"
#include "game/liveops/RankingDataController.h"
#include "sdk/remoteconfig/IRemoteConfigProviderExtensions.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"

std::vector<Zendrel::LocalNotifications::Notification> RankingSeasonEndedNotification::GetNotifications() {
    if (Zendrel::RemoteConfig::IRemoteConfigProviderExtensions::GetBool(
            Zendrel::RemoteConfig::RemoteConfigManager::Instance(), "is_ranking_coming_soon", false)) {
        return {};
    }
    const RankingSeason temporada(RankingDataController::Now());
    const engine::DateTime agora = engine::DateTime::Now();
    // The season's last day on the ranking clock, read as a date on the device; once that day has begun on
    // the device, tomorrow.
    engine::DateTime dia = engine::DateTime::SpecifyKind(temporada.EndingDateTime().Date(), agora.Kind());
    if (dia < agora) dia = engine::DateTime::Today().AddDays(1);
    const engine::DateTime aviso = dia.AddHours(_notificationHour);
    return {Make("notifTemporada", engine::Localization::Get("notifTemporadaTit"),
                 "💎 " + engine::Localization::Get("notifTemporadaExp") + " 💎", aviso - agora, false)};
}
