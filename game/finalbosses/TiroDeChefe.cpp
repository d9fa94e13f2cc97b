/*
 * Carries a shot from its gun to its end: enabling calls Parte, which finds the links and moves
 * the shot to the container, Update advances it, and a trigger ends it through the subclass's
 * Reseta. Subclasses that override OnEnable must call Parte themselves, or the links and pai may
 * stay empty.
 */
#include "game/finalbosses/TiroDeChefe.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/bosses/EscudosChefes.h"
#include "game/car/ControleCarro.h"
#include "game/car/MoveCarro.h"
#include "game/enemy/CarroInimigo.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/ControleFases.h"
#include "game/run/VariaveisUsuario.h"

void TiroDeChefe::PegaLinks() {
    controleCarro = ControleCarro::Instance;
    variaveis = VariaveisUsuario::Instance;
    objetos = ControlaObjetos::Instance;
    fase = ControleFases::Instance;
    carro = MoveCarro::Instance;
}

void TiroDeChefe::Start() {
    som = gameObject().GetComponent<engine::AudioSource>();
    forward = transform().forward();
}

void TiroDeChefe::OnEnable() {
    Parte();
}

void TiroDeChefe::Parte() {
    if (!variaveis) PegaLinks();
    trans = &transform();
    // Must come before the reparenting below, or the container would be remembered as the resting
    // place.
    if (!pai) pai = transform().parent();
    if (auto* o = objetos.get())
        if (auto* container = o->tirosContainer.get()) transform().SetParent(container, true);
}

void TiroDeChefe::Update() {
    auto& t = transform();
    t.setPosition(t.position() + forward * (kVelocidade * engine::Time::deltaTime()));
}

void TiroDeChefe::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("DestroiTraseiro")) {
        Reseta();
        return;
    }
    if (!other.CompareTag("Player")) return;
    // The explosion is placed before Reseta takes the shot home, and shows even when a shield
    // stops the damage.
    if (auto* o = objetos.get()) o->CriaExplosaoGrande(transform().position());
    if (!QuatroEscudos(carro.get())) {
        const int32_t fator = fase ? fase->fatorVidaInimigoAtual : 0;
        if (auto* v = variaveis.get()) v->Dano(CarroInimigo::Escala(dano, fator), false);
    }
    Reseta();
}
