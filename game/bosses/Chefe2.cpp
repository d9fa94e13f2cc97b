/*
 * Runs the second boss on three repeating timers started by Chegou, one for lane moves and two for
 * its shots. The timers find their methods by name, so Tiro1 and Tiro2 are registered here on top
 * of the base class's own.
 */
#include "game/bosses/Chefe2.h"

Chefe2::Chefe2() {
    limiteEntrada = 4.0f;
    primeiroMove = 2.0f;
    periodoMove = 2.0f;
    indiceChefe = 1;
}

void Chefe2::RegisterMethods(engine::MethodTable& m) {
    PadraoChefe::RegisterMethods(m);
    m.Add("Tiro1", &Chefe2::Tiro1);
    m.Add("Tiro2", &Chefe2::Tiro2);
}

void Chefe2::Chegou() {
    InvokeRepeating("Move", primeiroMove, periodoMove);
    // The two shots alternate every 1.5 s.
    InvokeRepeating("Tiro1", 1.5f, 3.0f);
    // Half a period behind Tiro1: that one fires at 1.5, 4.5 and 7.5 s, this one at 3, 6 and 9 s.
    InvokeRepeating("Tiro2", 3.0f, 3.0f);
}

void Chefe2::Move() {
    EscolhePista();
    IniciaTween(1.8f);
}

void Chefe2::Dano() {
    ReleDano(true);
}

namespace {
// A shot still in flight is left alone.
void Dispara(engine::GameObject* tiro) {
    if (tiro && !tiro->activeSelf()) tiro->SetActive(true);
}
}  // namespace

void Chefe2::Tiro1() {
    Dispara(tiro1.get());
    if (auto* s = somTiro.get()) s->Play();
}

void Chefe2::Tiro2() {
    Dispara(tiro2.get());
    if (auto* s = somTiro.get()) s->Play();
}
