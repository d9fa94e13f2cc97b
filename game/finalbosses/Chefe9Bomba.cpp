/*
 * The links are taken on enabling, and again on a later one while variaveis is empty; a touch then
 * ends the bomb at the rear trigger or on a living player, and a dead player is passed through.
 */
#include "game/finalbosses/Chefe9Bomba.h"

#include "engine/core/GameObject.h"
#include "game/bosses/EscudosChefes.h"
#include "game/car/MoveCarro.h"
#include "game/enemy/CarroInimigo.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/ControleFases.h"
#include "game/run/VariaveisUsuario.h"

void Chefe9Bomba::OnEnable() {
    if (variaveis) return;
    variaveis = VariaveisUsuario::Instance;
    objetos = ControlaObjetos::Instance;
    fase = ControleFases::Instance;
    carro = MoveCarro::Instance;
}

void Chefe9Bomba::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("DestroiTraseiro")) {
        gameObject().SetActive(false);
        return;
    }
    if (!other.CompareTag("Player")) return;
    auto* v = variaveis.get();
    if (!v || !v->vivo) return;
    // Five shields stop only the damage: the explosion and the disabling below still follow.
    // Without a stage link the scale factor is 0.
    if (!CincoEscudos(carro.get()))
        v->Dano(CarroInimigo::Escala(dano, fase ? fase->fatorVidaInimigoAtual : 0), false);
    if (auto* o = objetos.get()) o->CriaExplosaoPequena(transform().position());
    gameObject().SetActive(false);
}
