/*
 * Chooses the logo sprite once, in Start: the saved "fim" flag is tested first, then the stage's
 * estagio indexes logos.
 */
#include "game/enemy/LogoInimigo.h"

#include "engine/core/Log.h"
#include "game/foundation/SaveGame.h"
#include "game/run/ControleFases.h"

void LogoInimigo::Start() {
    fase = ControleFases::Instance;
    if (!logo) logo = GetComponent<engine::SpriteRenderer>();
    fim = SaveGame::Instance().Load<bool>("fim", false);
    auto* l = logo.get();
    if (!l) return;
    if (fim) {
        l->setSprite("");
        return;
    }
    int32_t estagio = fase ? fase->estagio : 0;
    // With 3 names, tiers 0 to 2 pass; outside the list the sprite stays as it was.
    if (estagio < 0 || static_cast<size_t>(estagio) >= logos.size()) {
        if (!logos.empty())
            engine::Log::Info("LOGOINIMIGO: logos[" + std::to_string(estagio) + "] NAO EXISTE");
        return;
    }
    l->setSprite(logos[static_cast<size_t>(estagio)]);
}
