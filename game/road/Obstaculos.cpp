/*
 * Deals the player 999999 damage on contact without checking for a shield, and runs over ordinary
 * traffic.
 */
#include "game/road/Obstaculos.h"

#include "engine/physics/Collider.h"
#include "game/enemy/TrafegoInimigo.h"
#include "game/run/VariaveisUsuario.h"

void Obstaculos::Start() {
    variaveis = VariaveisUsuario::Instance;
}

void Obstaculos::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player")) {
        auto* v = variaveis ? variaveis.get() : VariaveisUsuario::Instance.get();
        if (v) v->Dano(999999, true);
        return;
    }
    // Bosses are left out, so one touching the obstacle has no effect here.
    if (other.CompareTag("Inimigo") && !TrafegoInimigo::EhChefe(other.gameObject()))
        TrafegoInimigo::Atropela(other.gameObject());
}
