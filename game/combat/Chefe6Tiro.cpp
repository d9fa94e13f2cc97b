/*
 * Flies a boss shot that is reused through its holder. Activating the holder triggers OnEnable,
 * which moves the shot to the shared container, and Update carries it along a fixed direction.
 * Hitting the player or the rear destroyer calls Reseta, which hangs it back on the holder and
 * switches the holder off, ready for the next activation.
 */
#include "game/combat/Chefe6Tiro.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/combat/CarroInimigo.h"
#include "game/combat/EscudosChefes.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/ControleCarro.h"
#include "game/run/ControleFases.h"
#include "game/run/MoveCarro.h"
#include "game/run/VariaveisUsuario.h"

void Chefe6Tiro::PegaLinks() {
    controleCarro = ControleCarro::Instance;
    variaveis = VariaveisUsuario::Instance;
    objetos = ControlaObjetos::Instance;
    fase = ControleFases::Instance;
    carro = MoveCarro::Instance;
}

void Chefe6Tiro::Start() {
    som = gameObject().GetComponent<engine::AudioSource>();
    // Start runs after the first OnEnable and before the first Update, so the direction is set
    // before the shot moves.
    forward = transform().forward();
}

void Chefe6Tiro::OnEnable() {
    if (!variaveis) PegaLinks();
    trans = &transform();
    // Must be read before the move below, or the container would be taken for the holder.
    if (!pai) pai = transform().parent();
    // It flies free of the boss, from where the gun held it.
    if (auto* o = objetos.get())
        if (auto* container = o->tirosContainer.get()) transform().SetParent(container, true);
    if (auto* t = trail.get()) {
        t->setEnabled(true);
        t->Clear();
    }
}

void Chefe6Tiro::Update() {
    auto& t = transform();
    t.setPosition(t.position() + forward * (kVelocidade * engine::Time::deltaTime()));
}

void Chefe6Tiro::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("DestroiTraseiro")) {
        Reseta();
        return;
    }
    if (!other.CompareTag("Player")) return;
    if (auto* o = objetos.get()) o->CriaExplosaoGrande(transform().position());
    // A shield stops only the damage; the explosion and the return happen either way.
    if (!QuatroEscudos(carro.get())) {
        // Without a stage the factor is 0, which leaves the base damage; 10 with factor 50 gives
        // 15.
        const int32_t fator = fase ? fase->fatorVidaInimigoAtual : 0;
        if (auto* v = variaveis.get()) v->Dano(CarroInimigo::Escala(dano, fator), false);
    }
    Reseta();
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
    // The shot goes back under the holder first, so that switching the holder off also disables
    // the shot and the next activation runs OnEnable.
    transform().SetParent(holder, false);
    transform().setLocalPosition(engine::Vector3::zero);
    // The gun may fire again once its holder is off.
    holder->gameObject().SetActive(false);
}
