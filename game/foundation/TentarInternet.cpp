/*
 * A tap turns the tap area off before the button shrinks and the clock check is requested, so a
 * second tap does not follow the first; without a GerenciaTempo instance nothing changes.
 */
#include "game/foundation/TentarInternet.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/GerenciaTempo.h"

void TentarInternet::RegisterMethods(engine::MethodTable& m) {
    m.Add("Tentar", &TentarInternet::Tentar);
}

void TentarInternet::Tentar() {
    GerenciaTempo* tempo = GerenciaTempo::Instance.get();
    if (!tempo) return;
    if (auto* area = col.get()) area->setEnabled(false);
    if (auto* objeto = botao.get()) engine::Tweens::Scale(objeto->transform(), 0.0f, 0.2f).SetDelay(0.2f);
    tempo->RefreshServerTime();
}
