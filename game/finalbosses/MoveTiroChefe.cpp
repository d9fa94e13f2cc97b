#include "game/finalbosses/MoveTiroChefe.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/bosses/EscudosChefes.h"
#include "game/car/MoveCarro.h"
#include "game/enemy/CarroInimigo.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/ControleFases.h"
#include "game/run/VariaveisUsuario.h"

void MoveTiroChefe::OnEnable() {
    if (!ligado_) {
        ligado_ = true;
        variaveis = VariaveisUsuario::Instance;
        objetos = ControlaObjetos::Instance;
        fase = ControleFases::Instance;
        carro = MoveCarro::Instance;
        pai = transform().parent();
        posInicial = transform().localPosition();
        rotInicial = transform().localRotation();
    }
    if (auto* o = objetos.get())
        if (auto* container = o->tirosContainer.get()) transform().SetParent(container, true);
}

void MoveTiroChefe::Update() {
    auto& t = transform();
    t.setPosition(t.position() + t.forward() * (velocidade * engine::Time::deltaTime()));
}

void MoveTiroChefe::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("DestroiTraseiro")) {
        Reseta();
        return;
    }
    if (dano <= 0 || !other.CompareTag("Player")) return;
    auto* v = variaveis.get();
    if (!v || !v->vivo) return;
    if (auto* o = objetos.get()) o->CriaExplosaoGrande(transform().position());
    if (!QuatroEscudos(carro.get()))
        v->Dano(CarroInimigo::Escala(dano, fase ? fase->fatorVidaInimigoAtual : 0), false);
    Reseta();
}

void MoveTiroChefe::Reseta() {
    if (auto* holder = pai.get()) {
        transform().SetParent(holder, false);
        transform().setLocalPosition(posInicial);
        transform().setLocalRotation(rotInicial);
    }
    gameObject().SetActive(false);
}
