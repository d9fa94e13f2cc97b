/*
 * Starts the assigned fade on enable; no tween, no effect.
 */
#include "game/liveops/ControlaTelaBau.h"

void ControlaTelaBau::OnEnable() {
    if (auto* t = tween.get()) t->PlayForward();
}
