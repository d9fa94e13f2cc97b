/*
 * Hangs six named child objects under one parent, each carrying a single notification component
 * that is left with its default settings.
 */
#include "game/scenes/liveops/Notificacoes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/liveops/FreeChestNotification.h"
#include "game/liveops/FreeGemNotification.h"
#include "game/liveops/FullGasNotification.h"
#include "game/liveops/MissionNotification.h"
#include "game/liveops/PromoEndNotification.h"
#include "game/liveops/RankingSeasonEndedNotification.h"

namespace game {

namespace {

template <typename T>
void Provedor(engine::Transform& pai, const char* nome) {
    // The type comes from the call because no argument carries it. The object is neither returned
    // nor stored, so a provider that needed wiring could not get it through this helper.
    engine::GameObject::Create(nome, true, &pai).AddComponent<T>();
}

}  // namespace

void BuildNotificationProviders(engine::Transform* parent) {
    auto& t = engine::GameObject::Create("Notificacoes", true, parent).transform();
    Provedor<FreeChestNotification>(t, "BauGratis");
    Provedor<FreeGemNotification>(t, "BauGemas");
    Provedor<FullGasNotification>(t, "Gasolina");
    Provedor<MissionNotification>(t, "Missao");
    Provedor<PromoEndNotification>(t, "FimPromo");
    Provedor<RankingSeasonEndedNotification>(t, "FimTemporada");
}

}  // namespace game
