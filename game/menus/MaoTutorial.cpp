/*
 * Keeps the hand's endless bob in one tween handle, so it can be stopped or restarted.
 */
#include "game/menus/MaoTutorial.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void MaoTutorial::Anima() {
    // Two bobs would fight over the same y.
    Para();
    auto& t = transform();
    bob_ = engine::Tweens::MoveLocalY(t, t.localPosition().y + kAltura, kDuracao)
               .SetDelay(kAtraso)
               .SetLoops(-1, engine::LoopType::Yoyo)
               .SetTarget(&gameObject());
}

void MaoTutorial::Para() {
    bob_.Kill();
}
