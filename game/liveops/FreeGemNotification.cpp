/*
 * Offers one notification for the saved gem-chest time, measured on the game clock, or none while
 * that clock is missing or offline.
 */
#include "game/liveops/FreeGemNotification.h"

#include "engine/ui/Localization.h"
#include "game/foundation/GerenciaTempo.h"

std::vector<Zendrel::LocalNotifications::Notification> FreeGemNotification::GetNotifications() {
    auto* tempo = GerenciaTempo::Instance.get();
    if (!tempo || tempo->offline()) return {};
    const auto fim = SavedTime("tempoBauGemas");
    const engine::DateTime agora = tempo->cronometroDoJogo();
    // A time already past is dropped, which keeps the delay below from being negative.
    if (!fim || agora > *fim) return {};
    return {Make("notifBauGema", engine::Localization::Get("notifBauGemasTit"),
                 "💎 " + engine::Localization::Get("notifBauGemasExp") + " 💎", *fim - agora, true)};
}
