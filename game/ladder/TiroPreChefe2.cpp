/*
 * Restarts the beam's growth tween at each enabling and harms a player who stays inside its
 * trigger, through the run singleton linked at the first enabling.
 */
#include "game/ladder/TiroPreChefe2.h"

#include "engine/physics/Collider.h"
#include "game/car/MoveCarro.h"
#include "game/enemy/CarroInimigo.h"
#include "game/run/ControleFases.h"
#include "game/run/VariaveisUsuario.h"

void TiroPreChefe2::PegaLinks() {
    if (ligado_) return;
    ligado_ = true;
    variaveis = VariaveisUsuario::Instance;
    fase = ControleFases::Instance;
    carro = MoveCarro::Instance;
}

void TiroPreChefe2::OnEnable() {
    PegaLinks();
    if (auto* t = tween.get()) {
        t->ResetToBeginning();
        t->PlayForward();
    }
}

void TiroPreChefe2::OnTriggerStay(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    // The hovercraft's shield does not stop the beam.
    if (intervalo == 0 && !CarroInimigo::JogadorEscudado(false))
        if (auto* v = variaveis.get())
            v->Dano(CarroInimigo::Escala(dano, CarroInimigo::FatorInimigo()), false);
    // The count is kept across exits and enablings: a contact resuming at 7 passes three callbacks
    // before its hit.
    intervalo = (intervalo + 1) % 10;
}
