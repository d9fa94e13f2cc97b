/*
 * Rotates trans, falling back to its own transform, by velocidade per second of frame time.
 */
#include "game/run/GiraLuz.h"

#include "engine/core/Time.h"

void GiraLuz::Awake() {
    if (!trans) trans = &transform();
}

void GiraLuz::Update() {
    if (auto* t = trans.get())
        t->Rotate(engine::Vector3::up * (velocidade * engine::Time::deltaTime()), engine::Space::Self);
}
