/*
 * Drives the third boss: Chegou starts the timers for lane moves and shots, and the turret is
 * turned to the player's car after movement, so a shell leaves along the latest aim.
 */
#include "game/bosses/Chefe3.h"

#include "game/car/ControleCarro.h"

Chefe3::Chefe3() {
    limiteEntrada = 4.5f;
    primeiroMove = 1.5f;
    periodoMove = 1.5f;
    indiceChefe = 2;
}

void Chefe3::RegisterMethods(engine::MethodTable& m) {
    PadraoChefe::RegisterMethods(m);
    m.Add("Tiro", &Chefe3::Tiro);
}

void Chefe3::Prepara() {
    if (auto* c = controleCarro.get()) transCarro = &c->transform();
}

void Chefe3::Chegou() {
    InvokeRepeating("Move", primeiroMove, periodoMove);
    InvokeRepeating("Tiro", 1.0f, 2.0f);
}

void Chefe3::DepoisDoMovimento(float /*dt*/) {
    Mira(arma.get(), transCarro.get());
}

void Chefe3::Tiro() {
    // Flash and sound play even when the shell is still in flight and no new one starts.
    Pisca(disparo.get());
    if (auto* s = somTiro.get()) s->Play();
    // One shell at a time: one still in flight is left alone.
    if (auto* t = tiro.get(); t && !t->activeSelf()) t->SetActive(true);
}
