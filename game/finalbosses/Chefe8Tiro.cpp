/*
 * Restarts the growth tween and leaves through Parte; Reseta reattaches before placing, since
 * posInicial is local to pai, and without pai only disables.
 */
#include "game/finalbosses/Chefe8Tiro.h"

#include "engine/core/GameObject.h"

void Chefe8Tiro::OnEnable() {
    if (auto* t = tween.get()) {
        t->ResetToBeginning();
        t->PlayForward();
    }
    Parte();
}

void Chefe8Tiro::Reseta() {
    if (auto* arma = pai.get()) {
        transform().SetParent(arma, false);
        transform().setLocalPosition(posInicial);
    }
    gameObject().SetActive(false);
}
