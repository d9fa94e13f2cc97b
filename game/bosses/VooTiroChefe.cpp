/*
 * Flies a boss shot forward from each enabling until a trigger sends it home. OnEnable moves it to
 * the shot container, Update advances it, and OnTriggerEnter either resets it or leaves the
 * outcome to TocouNoCarro. Explode must come before Reseta, because it reads the shot's current
 * position.
 */
#include "game/bosses/VooTiroChefe.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/bosses/EscudosChefes.h"
#include "game/car/MoveCarro.h"
#include "game/enemy/CarroInimigo.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/ControleFases.h"
#include "game/run/VariaveisUsuario.h"

void VooTiroChefe::OnEnable() {
    if (!ligado_) {
        ligado_ = true;
        variaveis = VariaveisUsuario::Instance;
        objetos = ControlaObjetos::Instance;
        fase = ControleFases::Instance;
        carro = MoveCarro::Instance;
        // The holder and resting pose are read once, before the reparenting below; read later they
        // would describe the container.
        if (!pai) pai = transform().parent();
        posInicial = transform().localPosition();
        rotInicial = transform().localRotation();
    }
    // It leaves its holder and flies on by itself.
    if (auto* o = objetos.get())
        if (auto* container = o->tirosContainer.get()) transform().SetParent(container, true);
}

void VooTiroChefe::Update() {
    auto& t = transform();
    t.setPosition(t.position() + t.forward() * (velocidade * engine::Time::deltaTime()));
}

void VooTiroChefe::OnTriggerEnter(engine::Collider& outro) {
    if (outro.CompareTag("DestroiTraseiro")) {
        Reseta();
    } else if (outro.CompareTag("Player")) {
        TocouNoCarro();
    }
}

void VooTiroChefe::Reseta() {
    auto& t = transform();
    // Parent first: the saved pose is local to the holder.
    if (auto* holder = pai.get()) t.SetParent(holder, false);
    t.setLocalPosition(posInicial);
    t.setLocalRotation(rotInicial);
    // Inactive again, so the boss can fire it on its next turn.
    gameObject().SetActive(false);
}

void VooTiroChefe::Explode() {
    if (auto* o = objetos.get()) o->CriaExplosaoGrande(transform().position());
}

void VooTiroChefe::Fere(bool cincoEscudos) {
    auto* v = variaveis.get();
    if (!v || !v->vivo) return;
    const bool escudado = cincoEscudos ? CincoEscudos(carro.get()) : QuatroEscudos(carro.get());
    // Without a stage object the scaling factor passed is 0.
    if (!escudado) v->Dano(CarroInimigo::Escala(dano, fase ? fase->fatorVidaInimigoAtual : 0), false);
}
