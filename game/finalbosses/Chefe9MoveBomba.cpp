/*
 * Start stores the facing once, so later turns do not bend the path; Update reads the road speed
 * each frame and stands still while a link is empty or the player is dead.
 */
#include "game/finalbosses/Chefe9MoveBomba.h"

#include "engine/core/Time.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/VariaveisUsuario.h"

void Chefe9MoveBomba::Start() {
    variaveis = VariaveisUsuario::Instance;
    gameplay = ControlaGameplay::Instance;
    forward = transform().forward();
    trans = &transform();
}

void Chefe9MoveBomba::Update() {
    auto* v = variaveis.get();
    auto* g = gameplay.get();
    if (!v || !v->vivo || !g) return;
    auto& t = transform();
    t.setPosition(t.position() + forward * (g->velocidade * kFator * engine::Time::deltaTime()));
}
