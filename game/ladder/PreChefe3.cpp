#include "game/ladder/PreChefe3.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "game/car/MoveCarro.h"
#include "game/enemy/CarroInimigo.h"
#include "game/ladder/TiroPreChefe3.h"
#include "game/road/ControlaInimigos.h"
#include "game/run/VariaveisUsuario.h"

PreChefe3::PreChefe3() {
    limiteEntrada = 4.0f;
    primeiroMove = 2.0f;
    periodoMove = 3.0f;
}

void PreChefe3::RegisterMethods(engine::MethodTable& m) {
    PadraoPreChefe::RegisterMethods(m);
    // "Move" and "Dano" are the pattern's names; both dispatch to the overrides here.
    m.Add("Tiro", &PreChefe3::Tiro);
}

void PreChefe3::OnEnable() {
    PadraoChefe::OnEnable();
    if (auto* c = carro.get()) c->atira = false;
}

void PreChefe3::Prepara() {
    if (auto* t = tiro.get(); t && !lugarTiro_) {
        paiTiro_ = t->transform().parent();
        lugarTiro_ = t->transform().localPosition();
    }
    if (auto* i = inimigos.get()) i->InvokeRepeating("CriaBarreiraPreChefe", 1.0f, 1.7f);
}

void PreChefe3::Reinicia() {
    PadraoPreChefe::Reinicia();
    qualTiro = 1;
    // A shot of the last fight still out is called back; it rests where a new copy's does.
    if (auto* t = tiro.get()) {
        if (t->activeSelf())
            if (auto* voo = t->GetComponent<TiroPreChefe3>()) voo->Destroi();
        if (lugarTiro_) {
            t->transform().SetParent(paiTiro_.get(), false);
            t->transform().setLocalPosition(*lugarTiro_);
        }
    }
}

void PreChefe3::Chegou() {
    PadraoChefe::Chegou();
    InvokeRepeating("Dano", 1.0f, 1.0f);
    InvokeRepeating("Tiro", 1.0f, 0.8f);
}

void PreChefe3::Move() {
    SorteiaAlvo([this] { EscolhePista(); });
    // The tween leaves the shell straight when x does not change.
    IniciaTween(2.0f, 35.0f);
}

void PreChefe3::Tiro() {
    auto* t = tiro.get();
    if (!t || t->activeSelf()) return;
    auto* lancador = qualTiro == 1 ? tiro1.get() : tiro2.get();
    qualTiro = qualTiro == 1 ? 2 : 1;
    if (lancador) {
        t->transform().setPosition(lancador->position());
        t->transform().setRotation(lancador->rotation());
    }
    t->SetActive(true);
}

void PreChefe3::Dano() {
    auto* v = variaveis.get();
    auto* corpo = carroInimigo.get();
    if (!v || !v->vivo || !corpo) return;
    corpo->Dano(corpo->vidaInicial / 20);
    const double limite = engine::Mathf::RoundHalfEven(static_cast<double>(corpo->vidaInicial) * 0.05);
    if (limite >= static_cast<double>(corpo->vida)) {
        if (auto* i = inimigos.get()) i->CriaPontePreChefe();
        CancelInvoke();
    }
}

void PreChefe3::OnTriggerEnter(engine::Collider& outro) {
    if (outro.gameObject().tag() != "Ponte") return;
    if (auto* corpo = carroInimigo.get()) corpo->Dano(corpo->vida);
    CancelInvoke();
}

void PreChefe3::Destruido() {
    if (auto* i = inimigos.get()) i->CancelInvoke("CriaBarreiraPreChefe");
    // Killed by the player's fire before the bridge came, its "Move", "Dano" and "Tiro" would live on.
    CancelInvoke();
    MorteComum();
    if (auto* c = carro.get()) c->atira = true;
}
