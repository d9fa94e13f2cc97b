/*
 * Rotates trans, falling back to its own transform, by velocidade per second around forward.
 */
#include "game/run/GiraZ.h"

#include "engine/core/Time.h"

void GiraZ::Awake() {
    if (!trans) trans = &transform();
}

void GiraZ::FixedUpdate() {
    if (auto* t = trans.get())
        t->Rotate(forward * (velocidade * engine::Time::deltaTime()), engine::Space::Self);
}
