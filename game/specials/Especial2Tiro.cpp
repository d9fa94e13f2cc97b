/*
 * Flies a shot along its heading, passes through cars with fatal damage and, at the line ahead,
 * sends it home and reports it.
 */
#include "game/specials/Especial2Tiro.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/enemy/CarroInimigo.h"
#include "game/specials/Especial2.h"

void Especial2Tiro::Awake() {
    if (!trans) trans = &transform();
}

void Especial2Tiro::Update() {
    auto* t = trans.get();
    if (!t) return;
    t->setPosition(t->position() + t->forward() * (kVelocidade * engine::Time::deltaTime()));
}

void Especial2Tiro::OnTriggerEnter(engine::Collider& outro) {
    if (auto* alvo = EspecialComum::Alvo(outro)) {
        alvo->Dano(EspecialComum::kDanoFatal);
        return;
    }
    if (!outro.CompareTag("DestroiDianteiro")) return;
    auto* e = especial.get();
    gameObject().SetActive(false);
    if (e) {
        const engine::Vector3& inicio = qualTiro == 1   ? e->tiro1pos
                                        : qualTiro == 2 ? e->tiro2pos
                                                        : e->tiro3pos;
        transform().setLocalPosition(inicio);
    }
    if (auto* tr = trail.get()) tr->Clear();
    // Last, since it may fire the next volley at once and switch this same shot on again;
    // switching it off afterwards would lose it.
    if (e) e->TiroVoltou(qualTiro);
}
