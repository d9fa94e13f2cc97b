#include "game/finalbosses/Chefe9.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/run/CameraShake.h"
#include "game/run/ControlaObjetos.h"

Chefe9::Chefe9() {
    limiteEntrada = 4.0f;
    primeiroMove = 2.0f;
    periodoMove = 2.0f;
    indiceChefe = 8;
}

void Chefe9::RegisterMethods(engine::MethodTable& m) {
    PadraoChefe::RegisterMethods(m);
    m.Add("Tiro1", &Chefe9::Tiro1);
    m.Add("Tiro2", &Chefe9::Tiro2);
    m.Add("Tiro3", &Chefe9::Tiro3);
    m.Add("Voa", &Chefe9::Voa);
}

// A copy called again in the post-game may have died away from its post, untouchable, with its bomb out.
void Chefe9::Reinicia() {
    vai = volta = false;
    if (auto* c = col.get()) c->setEnabled(true);
    if (auto* b = bomba.get(); b && !b->activeSelf()) {
        b->transform().SetParent(&transform(), false);
        b->transform().setLocalPosition(engine::Vector3::zero);
    }
}

void Chefe9::Chegou() {
    if (auto* c = col.get()) c->setEnabled(true);
    if (auto* b = bomba.get()) {
        b->transform().SetParent(&transform(), false);
        b->transform().setLocalPosition(engine::Vector3::zero);
    }
    PadraoChefe::Chegou();
    InvokeRepeating("Tiro1", 0.0f, 3.0f);
    InvokeRepeating("Tiro2", 1.0f, 3.0f);
    InvokeRepeating("Tiro3", 2.0f, 3.0f);
    Invoke("Voa", 10.0f);
}

void Chefe9::Move() {
    EscolhePista();
    IniciaTween(2.0f, kInclinacao);
}

void Chefe9::Dano() {
    // The relay belongs to the fight at the post: away on its flight the boss cannot be touched.
    if (vai || volta) return;
    ReleDano(true);
}

void Chefe9::Atira(const engine::Ref<engine::GameObject>& tiro) {
    if (vai || volta) return;
    if (auto* t = tiro.get()) t->SetActive(true);
}

void Chefe9::Tiro1() {
    Atira(tiro1);
}
void Chefe9::Tiro2() {
    Atira(tiro2);
}
void Chefe9::Tiro3() {
    Atira(tiro3);
}

void Chefe9::Voa() {
    // Untouchable and silent for the whole flight; the tweens stop where they are.
    if (auto* c = col.get()) c->setEnabled(false);
    CancelInvoke();
    if (auto* corpo = transCarroceria.get()) engine::Tweens::Kill(corpo);
    engine::Tweens::Kill(&transform());
    vai = true;
}

void Chefe9::NoPosto(float dt) {
    // The tween does the lane moves; only the flight moves the body here.
    if (!vai && !volta) return;
    const float passo = Velocidade() * kFatorVoo * dt;
    if (vai) {
        MovePara(Posicao() - forward * passo);
        if (transform().localPosition().z <= kZVira) {
            transform().setEulerAngles({0.0f, 180.0f, 0.0f});
            vai = false;
            volta = true;
        }
        return;
    }
    MovePara(Posicao() + forward * passo);
    const float z = transform().localPosition().z;
    if (auto* b = bomba.get(); b && !b->activeSelf() && z >= kZBombaMin && z <= kZBombaMax) {
        auto* o = objetos.get();
        if (o && o->tirosContainer) b->transform().SetParent(o->tirosContainer.get(), true);
        b->SetActive(true);
        if (CameraShake::Instance) CameraShake::Instance->ShakeCamera(0.4f, 0.2f);
    }
    if (z >= kZFimVolta) {
        transform().setEulerAngles(engine::Vector3::zero);
        volta = false;
        // A new entry: on arrival the timers and the next flight start again.
        chegou = false;
    }
}
