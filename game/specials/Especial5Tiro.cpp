/*
 * Flies a shot in a zigzag by turning it at the side edges, hurts cars on the way and lets the
 * front shot end the volley.
 */
#include "game/specials/Especial5Tiro.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "game/enemy/CarroInimigo.h"
#include "game/specials/Especial5.h"

void Especial5Tiro::Awake() {
    if (!trans) trans = &transform();
}

void Especial5Tiro::Update() {
    auto* t = trans.get();
    if (!t) return;
    t->setPosition(t->position() + t->forward() * (kVelocidade * engine::Time::deltaTime()));
    float x = t->position().x;
    // direita is flipped with the turn, so a shot still past 5 on the next frame, say at 5.1, is
    // not turned again.
    if (direita && x > kBorda) {
        t->setRotation(engine::Quaternion::Euler(0.0f, -45.0f, 0.0f));
        direita = false;
    } else if (!direita && x < -kBorda) {
        t->setRotation(engine::Quaternion::Euler(0.0f, 45.0f, 0.0f));
        direita = true;
    }
}

void Especial5Tiro::OnTriggerEnter(engine::Collider& outro) {
    if (auto* alvo = EspecialComum::Alvo(outro)) {
        alvo->Dano(EspecialComum::kDanoFatal);
        return;
    }
    // One report a volley: three would each call Reseta and fire again.
    if (!frente || !outro.CompareTag("DestroiDianteiro")) return;
    if (auto* e = especial.get()) e->Reseta();
    if (auto* tr = trail.get()) tr->Clear();
}
