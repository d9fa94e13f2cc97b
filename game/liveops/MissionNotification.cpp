/*
 * Builds one notification whose delay is the time left until the saved moment, or none when that
 * moment is unset or already past.
 */
#include "game/liveops/MissionNotification.h"

#include "engine/ui/Localization.h"

std::vector<Zendrel::LocalNotifications::Notification> MissionNotification::GetNotifications() {
    const auto nova = SavedTime("tempoNovaMissao");
    const engine::DateTime agora = engine::DateTime::Now();
    if (!nova || agora > *nova) return {};
    return {Make("notifMissao", engine::Localization::Get("notifMissaoTit"),
                 "✔ " + engine::Localization::Get("notifMissaoExp") + " ✔", *nova - agora, true)};
}
