#include "game/finalbosses/Chefe6.h"

#include "game/enemy/CarroInimigo.h"

Chefe6::Chefe6() {
    limiteEntrada = 4.0f;
    primeiroMove = 2.0f;
    periodoMove = 2.0f;
    indiceChefe = 5;
}

void Chefe6::RegisterMethods(engine::MethodTable& m) {
    PadraoChefe::RegisterMethods(m);
    m.Add("Tiro1", &Chefe6::Tiro1);
    m.Add("Tiro2", &Chefe6::Tiro2);
    m.Add("Tiro3", &Chefe6::Tiro3);
    m.Add("Tiro4", &Chefe6::Tiro4);
    m.Add("Tiro5", &Chefe6::Tiro5);
}

void Chefe6::Chegou() {
    PadraoChefe::Chegou();
    static constexpr const char* kNomes[5] = {"Tiro1", "Tiro2", "Tiro3", "Tiro4", "Tiro5"};
    for (int i = 0; i < 5; ++i)
        InvokeRepeating(kNomes[i], kPeriodoTiro[i], kPeriodoTiro[i]);
}

void Chefe6::Move() {
    EscolhePista();
    IniciaTween(2.0f);
}

// The tween does the moving; the glide of the pattern must not fight it.
void Chefe6::NoPosto(float /*dt*/) {}

void Chefe6::Dispara(const engine::Ref<engine::GameObject>& tiro,
                     const engine::Ref<engine::ui::TweenScale>& disparo) {
    auto* holder = tiro.get();
    // An active holder means its shot is still in flight.
    if (!holder || holder->activeSelf()) return;
    holder->SetActive(true);
    if (auto* flash = disparo.get()) {
        flash->ResetToBeginning();
        flash->PlayForward();
    }
}

void Chefe6::Tiro1() {
    Dispara(tiro1, disparo1);
}
void Chefe6::Tiro2() {
    Dispara(tiro2, disparo2);
}
void Chefe6::Tiro3() {
    Dispara(tiro3, disparo3);
}
void Chefe6::Tiro4() {
    Dispara(tiro4, disparo4);
}
void Chefe6::Tiro5() {
    Dispara(tiro5, disparo5);
}

void Chefe6::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Ponte")) return;
    // A bridge is the end of it: the whole life at once (the body only takes it while visible).
    if (auto* corpo = carroInimigo.get()) corpo->Dano(corpo->vida);
    CancelInvoke();
}
