/*
 * Shows, locks and pays out a collect button. Gold and gems take the same path independently of
 * each other, and a missing tap area, tween, icon or wallet skips just its own step.
 */
#include "game/ui/BotaoDeColeta.h"

#include "engine/core/GameObject.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/ControlaOuro.h"
#include "game/ui/Rastros.h"

void BotaoDeColeta::Mostra() {
    gameObject().SetActive(true);
    transform().setLocalScale(engine::Vector3::one);
    if (auto* c = col.get()) c->setEnabled(true);
    if (auto* t = tween.get()) {
        // Rewinding before enabling makes the idling start afresh instead of resuming where Trava
        // stopped it.
        t->ResetToBeginning();
        t->setEnabled(true);
    }
}

void BotaoDeColeta::Trava() {
    if (auto* c = col.get()) c->setEnabled(false);
    if (auto* t = tween.get()) t->setEnabled(false);
}

void BotaoDeColeta::PagaOuroEGemas(int32_t ouro, int32_t gemas) {
    auto* rastros = Rastros::Instance.get();
    if (ouro > 0) {
        // The trail needs both Rastros and the icon; the wallet below is updated even without
        // them.
        if (auto* i = iconeOuro.get(); rastros && i) rastros->RastroOuro(*i, ouro);
        if (auto* w = ControlaOuro::Instance.get()) w->AtualizaOuro(ouro);
    }
    if (gemas > 0) {
        if (auto* i = iconeGemas.get(); rastros && i) rastros->RastroGema(*i, gemas);
        if (auto* w = ControlaGemas::Instance.get()) w->AtualizaGemas(gemas);
    }
}
