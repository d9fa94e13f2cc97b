/*
 * Begins the bridge section when the player enters: sound, sidewalk shift and lowered road.
 * SaiPonte later resets the flag and both offsets.
 */
#include "game/road/EntraPonte.h"

#include "engine/physics/Collider.h"
#include "game/road/ControlaInimigos.h"
#include "game/road/ControleCalcada.h"

void EntraPonte::Start() {
    inimigos = ControlaInimigos::Instance;
    calcada = ControleCalcada::Instance;
}

void EntraPonte::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (auto* s = som.get()) s->Play();
    // Ponte moves just the two recorded pieces; this flag makes MoveCalcada shift pieces recycled
    // from now on.
    if (auto* i = inimigos ? inimigos.get() : ControlaInimigos::Instance.get()) i->alteraCalcada = true;
    if (auto* c = calcada ? calcada.get() : ControleCalcada::Instance.get()) c->Ponte();
    if (auto* p = pista.get()) p->setLocalPosition({0.0f, -7.0f, 0.0f});
    if (auto* a = ajuste.get()) a->setLocalPosition({0.0f, 7.02f, -7.75f});
}
