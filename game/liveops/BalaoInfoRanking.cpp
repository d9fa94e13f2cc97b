#include "game/liveops/BalaoInfoRanking.h"

#include "engine/tween/Tweens.h"

void BalaoInfoRanking::Abre() {
    if (auto* c = container.get()) c->SetActive(true);
    if (auto* b = balao.get()) engine::Tweens::Scale(*b, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
}

void BalaoInfoRanking::Fecha() {
    auto* b = balao.get();
    if (!b) return;
    // The newest scale tween wins: reopening before the end keeps the balloon up.
    engine::Tweens::Scale(*b, 0.0f, 0.2f).SetEase(engine::Ease::InBack).OnComplete([c = container] {
        if (auto* go = c.get()) go->SetActive(false);
    });
}
