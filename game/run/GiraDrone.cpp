/*
 * Rotates trans, falling back to its own transform, by velocidade per second around up.
 */
#include "game/run/GiraDrone.h"

#include "engine/core/Time.h"

void GiraDrone::Awake() {
    if (!trans) trans = &transform();
}

void GiraDrone::FixedUpdate() {
    if (auto* t = trans.get()) t->Rotate(up * (velocidade * engine::Time::deltaTime()), engine::Space::Self);
}
