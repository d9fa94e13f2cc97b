/*
 * Spins and grows a drone model on each enabling; OnDisable kills the tweens before restoring the
 * scale recorded in OnEnable, so that none can overwrite it.
 */
#include "game/dronescreen/AnimacaoDrone.h"

#include "engine/tween/Tweens.h"

void AnimacaoDrone::OnEnable() {
    auto* d = drone.get();
    if (!d) return;
    scaleInicial = d->localScale();
    engine::Tweens::Rotate(*d, {-90, -720, 0}, 1.0f, engine::RotateMode::WorldAxisAdd);
    engine::Tweens::Scale(*d, engine::Vector3::one * kEscala, 0.5f).SetEase(engine::Ease::OutBack);
}

void AnimacaoDrone::OnDisable() {
    auto* d = drone.get();
    if (!d) return;
    engine::Tweens::Kill(d);
    d->setLocalScale(scaleInicial);
}
