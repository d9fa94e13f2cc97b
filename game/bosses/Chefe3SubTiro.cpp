/*
 * Sets zonaDano on the shell while the player is inside this trigger; Chefe3Tiro::Explode reads
 * the flag at the burst and then clears it.
 */
#include "game/bosses/Chefe3SubTiro.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/bosses/Chefe3Tiro.h"

void Chefe3SubTiro::OnTriggerEnter(engine::Collider& outro) {
    if (outro.gameObject().tag() == "Player")
        if (auto* t = tiro.get()) t->zonaDano = true;
}

void Chefe3SubTiro::OnTriggerExit(engine::Collider& outro) {
    if (outro.gameObject().tag() == "Player")
        if (auto* t = tiro.get()) t->zonaDano = false;
}
