/*
 * Drifts the object along its own right and up axes, scaled by frame time; once local x reaches
 * 900 it restarts at -900, dropping the accumulated rise for its lane's height, where dois wins
 * over tres.
 */
#include "game/ui/MoveRodasMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void MoveRodasMenu::Awake() {
    trans = &transform();
}

void MoveRodasMenu::Update() {
    auto* t = trans.get();
    if (!t) return;
    const float dt = engine::Time::deltaTime();
    t->setPosition(t->position() + t->right() * (kVelocidadeDireita * dt) + t->up() * (kVelocidadeCima * dt));
    if (t->localPosition().x >= kFim) {
        const float y = dois ? -165.0f : (tres ? -65.0f : 0.0f);
        t->setLocalPosition({-kFim, y, 0.0f});
    }
}
