/*
 * Flies a missile until it hits a car or the line ahead, then takes it back to its special and
 * reports it. Unlike the shots of Especial2, it is spent on the first car.
 */
#include "game/specials/Especial3Tiro.h"

#include "engine/core/Time.h"
#include "game/enemy/CarroInimigo.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/VariaveisUsuario.h"
#include "game/specials/Especial3.h"

void Especial3Tiro::Awake() {
    if (!trans) trans = &transform();
    if (!variaveis) variaveis = VariaveisUsuario::Instance;
}

void Especial3Tiro::OnEnable() {
    // Fixed for the flight, so turning the transform later does not bend the path.
    if (auto* t = trans.get()) forward = t->forward();
    auto* v = variaveis.get();
    if (!v || !v->vivo) return;
    if (auto* tr = trail.get()) {
        tr->Clear();
        tr->setEnabled(true);
    }
    if (auto* s = som.get()) s->Play();
}

void Especial3Tiro::FixedUpdate() {
    if (auto* t = trans.get())
        t->setPosition(t->position() + forward * (kVelocidade * engine::Time::deltaTime()));
}

void Especial3Tiro::OnTriggerEnter(engine::Collider& outro) {
    if (auto* alvo = EspecialComum::Alvo(outro)) {
        alvo->Dano(EspecialComum::kDanoFatal);
        Reseta();
        return;
    }
    if (outro.CompareTag("DestroiDianteiro")) Reseta();
}

void Especial3Tiro::Reseta() {
    // Two triggers in one step must not count the missile twice.
    if (!gameObject().activeSelf()) return;
    if (auto* tr = trail.get()) {
        tr->Clear();
        tr->setEnabled(false);
    }
    auto* e = especial.get();
    // With the special switched off, the missile goes off without changing parent or reporting.
    bool volta = e && e->gameObject().activeInHierarchy();
    if (volta) transform().SetParent(e->pai ? e->pai.get() : &e->transform(), false);
    transform().setLocalPosition(engine::Vector3::zero);
    gameObject().SetActive(false);
    if (volta) e->MissilVoltou();
}
