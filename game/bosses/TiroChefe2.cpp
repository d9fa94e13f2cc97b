#include "game/bosses/TiroChefe2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/bosses/PadraoChefe.h"
#include "game/car/MoveCarro.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/ControleFases.h"
#include "game/run/VariaveisUsuario.h"

void TiroChefe2::OnEnable() {
    if (!ligado_) {
        ligado_ = true;
        variaveis = VariaveisUsuario::Instance;
        objetos = ControlaObjetos::Instance;
        fase = ControleFases::Instance;
        carro = MoveCarro::Instance;
        if (!pai) pai = transform().parent();
        posInicial = transform().localPosition();
        rotInicial_ = transform().localRotation();
    }
    // It leaves the gun and flies on by itself.
    if (auto* o = objetos.get())
        if (auto* c = o->tirosContainer.get()) transform().SetParent(c, true);
}

void TiroChefe2::Update() {
    auto& t = transform();
    t.setPosition(t.position() + t.forward() * (velocidade * engine::Time::deltaTime()));
}

void TiroChefe2::OnTriggerEnter(engine::Collider& outro) {
    const auto& tag = outro.gameObject().tag();
    if (tag == "DestroiTraseiro") {
        Reseta();
    } else if (tag == "Player") {
        if (auto* o = objetos.get()) o->CriaExplosaoGrande(transform().position());
        auto* v = variaveis.get();
        if (v && v->vivo && !PadraoChefe::Escudo(carro.get(), true))
            v->Dano(PadraoChefe::EscalaDoEstagio(dano), false);
        Reseta();
    }
}

void TiroChefe2::Reseta() {
    auto& t = transform();
    if (auto* p = pai.get()) t.SetParent(p, false);
    t.setLocalPosition(posInicial);
    t.setLocalRotation(rotInicial_);
    // Inactive again, so the boss can fire it on its next turn.
    gameObject().SetActive(false);
}
