/*
 * Offers one notification, due when the saved free-chest time arrives, or none when the game clock
 * is missing or offline.
 */
#include "game/liveops/FreeChestNotification.h"

#include "engine/ui/Localization.h"
#include "game/foundation/GerenciaTempo.h"

std::vector<Zendrel::LocalNotifications::Notification> FreeChestNotification::GetNotifications() {
    auto* tempo = GerenciaTempo::Instance.get();
    if (!tempo || tempo->offline()) return {};
    const auto fim = SavedTime("tempoBauGratis");
    const engine::DateTime agora = tempo->cronometroDoJogo();
    // With a saved time of 12:00 and a clock at 10:00 the delay is two hours; a time already past
    // gives nothing.
    if (!fim || agora > *fim) return {};
    return {Make("notifBauFree", engine::Localization::Get("notifBauFreeTit"),
                 "🎁 " + engine::Localization::Get("notifBauFreeExp") + " 🎁", *fim - agora, true)};
}
