/*
 * Carries the object along its own forward each frame and deactivates it beyond 150 units from
 * where it was enabled.
 */
#include "game/car/MoveTiro.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void MoveTiro::Awake() {
    trans = &transform();
}

void MoveTiro::OnEnable() {
    inicio_ = transform().position();
}

void MoveTiro::Update() {
    auto* t = trans.get();
    if (!t) return;
    auto p = t->position() + t->forward() * (kVelocidade * engine::Time::deltaTime());
    t->setPosition(p);
    // Squares are compared, 22500 for 150 units, which avoids a square root.
    if ((p - inicio_).sqrMagnitude() > kAlcance * kAlcance) gameObject().SetActive(false);
}
