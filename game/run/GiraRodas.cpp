/*
 * Rotates trans, falling back to its own transform, by velocidade per second around right.
 */
#include "game/run/GiraRodas.h"

#include "engine/core/Time.h"

void GiraRodas::Awake() {
    if (!trans) trans = &transform();
}

void GiraRodas::FixedUpdate() {
    if (auto* t = trans.get())
        t->Rotate(right * (velocidade * engine::Time::deltaTime()), engine::Space::Self);
}
