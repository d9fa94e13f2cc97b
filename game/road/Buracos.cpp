/*
 * Keeps a chain of timed calls going in Normal runs: Start schedules the first CriaBuraco after 1
 * to 2 s, and each call draws the delay before the next.
 */
#include "game/road/Buracos.h"

#include "engine/math/Random.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/ModoDoJogo.h"

void Buracos::RegisterMethods(engine::MethodTable& m) {
    m.Add("CriaBuraco", &Buracos::CriaBuraco);
}

void Buracos::Start() {
    objetos = ControlaObjetos::Instance;
    if (!ModoDoJogo::Normal()) return;
    Invoke("CriaBuraco", engine::Random::Range(1.0f, 2.0f));
}

void Buracos::CriaBuraco() {
    if (auto* o = objetos.get()) o->CriaBuracos(engine::Random::Range(-5.0f, 5.0f));
    Invoke("CriaBuraco", engine::Random::Range(0.1f, 1.0f));
}
