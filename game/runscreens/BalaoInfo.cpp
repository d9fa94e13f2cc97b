/*
 * Scales one of three info balloons up or down, and hides the container they share once a closing
 * ends with no balloon opening.
 */
#include "game/runscreens/BalaoInfo.h"

#include "game/runscreens/TweensGP.h"

engine::Transform* BalaoInfo::Balao() const {
    if (qualBalao == "ultra") return balaoUltra.get();
    if (qualBalao == "tiro") return balaoTiro.get();
    if (qualBalao == "dunveld") return balaoDunveld.get();
    return nullptr;
}

void BalaoInfo::Abre() {
    if (auto* c = container.get()) c->SetActive(true);
    abrindo = true;
    if (auto* b = Balao()) TweensGP::Escala(*b, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
}

void BalaoInfo::Fecha() {
    abrindo = false;
    if (auto* b = Balao())
        TweensGP::Escala(*b, 0.0f, 0.2f)
            .SetEase(engine::Ease::InBack)
            .OnComplete([self = engine::Ref<BalaoInfo>(this)] {
                if (auto* s = self.get()) s->Encerra();
            });
}

void BalaoInfo::Encerra() {
    // Another button may have opened its balloon while this one shrank, and the container must
    // then stay up.
    if (abrindo) return;
    if (auto* c = container.get()) c->SetActive(false);
}
