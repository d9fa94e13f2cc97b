/*
 * On arrival it calls Move at once and starts two one-second gun timers half a second apart (1.0,
 * 2.0 against 1.5, 2.5); the timers name methods that RegisterMethods adds.
 */
#include "game/finalbosses/Chefe8.h"

#include "engine/math/Vector3.h"

Chefe8::Chefe8() {
    limiteEntrada = 4.5f;
    indiceChefe = 7;
}

void Chefe8::RegisterMethods(engine::MethodTable& m) {
    ChefeInvestida::RegisterMethods(m);
    m.Add("Tiro1", &Chefe8::Tiro1);
    m.Add("Tiro2", &Chefe8::Tiro2);
}

void Chefe8::Chegou() {
    Move();
    InvokeRepeating("Tiro1", 1.0f, 1.0f);
    InvokeRepeating("Tiro2", 1.5f, 1.0f);
}

void Chefe8::Tiro1() {
    if (auto* t = tiro1.get()) t->SetActive(true);
}

void Chefe8::Tiro2() {
    if (auto* t = tiro2.get()) t->SetActive(true);
}
