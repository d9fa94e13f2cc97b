#include "game/finalbosses/Chefe6Tiro.h"

#include "engine/core/GameObject.h"

void Chefe6Tiro::OnEnable() {
    // It flies free of the boss, from where the gun held it.
    Parte();
    if (auto* t = trail.get()) {
        t->setEnabled(true);
        t->Clear();
    }
}

void Chefe6Tiro::Reseta() {
    auto* holder = pai.get();
    if (auto* t = trail.get()) {
        t->Clear();
        t->setEnabled(false);
    }
    if (!holder) {
        gameObject().SetActive(false);
        return;
    }
    transform().SetParent(holder, false);
    transform().setLocalPosition(engine::Vector3::zero);
    // The gun may fire again once its holder is off.
    holder->gameObject().SetActive(false);
}
