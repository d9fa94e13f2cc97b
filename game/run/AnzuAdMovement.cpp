/*
 * Slides a billboard backwards along its starting forward axis while the player is alive, then
 * jumps it to z = _topZPosition after it leaves view or falls behind z = -30.
 */
#include "game/run/AnzuAdMovement.h"

#include "engine/core/Time.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/VariaveisUsuario.h"

void AnzuAdMovement::Start() {
    if (!trans) trans = &transform();
    if (!variaveis) variaveis = VariaveisUsuario::Instance;
    if (!gameplay) gameplay = ControlaGameplay::Instance;
    direction = transform().forward();
}

void AnzuAdMovement::Update() {
    auto* t = trans.get();
    if (!t) return;
    auto* v = variaveis.get();
    auto* g = gameplay.get();
    // Like the road: 2.5 units per unit of road speed.
    if (v && v->vivo && g)
        t->setPosition(t->position() - direction * (g->velocidade * engine::Time::deltaTime() * 2.5f));
    auto* surface = Placement.get();
    bool visto = surface && surface->isVisible();
    if (!visto) {
        engine::Vector3 p = t->position();
        // isBeingViewed still holds the previous frame's answer here, so the jump happens on the
        // frame visibility is lost.
        if (isBeingViewed || p.z < -30.0f) {
            p.z = static_cast<float>(_topZPosition);
            t->setPosition(p);
        }
    }
    isBeingViewed = visto;
}
