/*
 * Sets the timing and lane changes of this pre-boss and runs a missile timer on the traffic
 * controller for as long as it lives. Since that timer sits on another object, death must stop it
 * separately from the pre-boss's own.
 */
#include "game/ladder/PreChefe.h"

#include "game/road/ControlaInimigos.h"
#include "game/run/ControleFases.h"

PreChefe::PreChefe() {
    limiteEntrada = 4.5f;
    primeiroMove = 2.0f;
    periodoMove = 3.0f;
}

void PreChefe::OnEnable() {
    PadraoChefe::OnEnable();
    if (!fases) fases = ControleFases::Instance;
}

float PreChefe::PeriodoMisseis(int32_t faseAtual) {
    // Indices up to 6 give none, 7 to 18 give 2.3 s, and 19 upwards 1.7 s.
    if (faseAtual <= 6) return 0.0f;
    return faseAtual < 19 ? 2.3f : 1.7f;
}

void PreChefe::Prepara() {
    const float periodo = PeriodoMisseis(fases ? fases->faseAtual : 0);
    if (periodo > 0.0f)
        if (auto* i = inimigos.get()) i->InvokeRepeating("CriaMissilTeleguiadoPreChefe", 1.0f, periodo);
}

void PreChefe::Move() {
    SorteiaAlvo([this] { EscolhePista(); });
    dobra = true;
    movendo = true;
}

void PreChefe::NoPosto(float dt) {
    if (movendo && !igual) PassoDeslize(dt);
}

void PreChefe::Destruido() {
    // Cancelled by name to leave the controller's other timers running.
    if (auto* i = inimigos.get()) i->CancelInvoke("CriaMissilTeleguiadoPreChefe");
    // Its own "Move" would outlive it and drive a later copy of the post-game off its post.
    CancelInvoke();
    MorteComum();
}
