/*
 * Offers one notification for the moment the saved refill time is reached, provided the fuel is
 * low and that time still lies ahead.
 */
#include "game/liveops/FullGasNotification.h"

#include <cstdint>

#include "engine/ui/Localization.h"

namespace {

// At most this many units left: a full tank is worth coming back for.
constexpr int32_t kGasolinaParaAvisar = 3;

}  // namespace

std::vector<Zendrel::LocalNotifications::Notification> FullGasNotification::GetNotifications() {
    auto& save = SaveGame::Instance();
    if (!save.KeyExists("tempoGasolina") || !save.KeyExists("gasolina")) return {};
    // The limit itself counts as low: 3 units left are announced, 4 are not.
    if (save.Load<int32_t>("gasolina", 7) > kGasolinaParaAvisar) return {};
    const auto cheio = SavedTime("tempoGasolina");
    const engine::DateTime agora = engine::DateTime::Now();
    // Compared on the same device clock that gives the delay, so the delay is never negative.
    if (!cheio || agora > *cheio) return {};
    return {Make("notifGasol", engine::Localization::Get("notifGasolinaTit"),
                 "⛽ " + engine::Localization::Get("notifGasolinaExp") + " ⛽", *cheio - agora, false)};
}
