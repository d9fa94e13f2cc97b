/*
 * Passes the impact on to the linked special first, then switches its own object off.
 */
#include "game/specials/Especial9Tiro.h"

#include "engine/core/GameObject.h"
#include "game/specials/Especial9.h"

void Especial9Tiro::RegisterMethods(engine::MethodTable& m) {
    m.Add("Explode", &Especial9Tiro::Explode);
}

void Especial9Tiro::Explode() {
    if (auto* e = especial.get()) e->Explode();
    gameObject().SetActive(false);
}
