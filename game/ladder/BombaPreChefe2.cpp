/*
 * Handles what a rolling bomb touches: the player takes damage scaled from the owner's base value,
 * and the rear wall only ends the run. Either contact is reported to the owner, which puts both
 * bombs away together.
 */
#include "game/ladder/BombaPreChefe2.h"

#include "engine/physics/Collider.h"
#include "game/bosses/Chefe4.h"
#include "game/car/MoveCarro.h"
#include "game/enemy/CarroInimigo.h"
#include "game/ladder/PreChefe2.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/ControleFases.h"
#include "game/run/VariaveisUsuario.h"

void BombaPreChefe2::PegaLinks() {
    if (ligado_) return;
    ligado_ = true;
    objetos = ControlaObjetos::Instance;
    variaveis = VariaveisUsuario::Instance;
    carro = MoveCarro::Instance;
    fase = ControleFases::Instance;
}

int32_t BombaPreChefe2::DanoDoDono() const {
    // The pre-boss wins if both owners are set; with neither, the base damage is 0.
    if (auto* p = preChefe.get()) return p->dano;
    if (auto* c = chefe.get()) return c->dano;
    return 0;
}

void BombaPreChefe2::AvisaDono() {
    // Only one bomb of the pair reports, so a pair is not put away twice.
    if (!primeira) return;
    if (auto* p = preChefe.get())
        p->DestroiBomba();
    else if (auto* c = chefe.get())
        c->DestroiBomba();
}

void BombaPreChefe2::OnTriggerEnter(engine::Collider& other) {
    PegaLinks();
    if (other.CompareTag("Player")) {
        auto* v = variaveis.get();
        if (v && v->vivo && !CarroInimigo::JogadorEscudado()) {
            v->Dano(CarroInimigo::Escala(DanoDoDono(), CarroInimigo::FatorInimigo()), false);
            if (auto* o = objetos.get()) o->CriaExplosaoPequena(transform().position());
        }
        // Reported even when a shield or a dead player meant no damage.
        AvisaDono();
    } else if (other.CompareTag("DestroiTraseiro")) {
        AvisaDono();
    }
}
