/*
 * Keeps one shared record of the last sidewalk piece on each side and pushes those two pieces
 * outward for a bridge.
 */
#include "game/road/ControleCalcada.h"

engine::Ref<ControleCalcada> ControleCalcada::Instance;

void ControleCalcada::Awake() {
    if (!Instance) Instance = this;
}

void ControleCalcada::OnDestroy() {
    // A duplicate's destruction must not clear the registered instance.
    if (Instance.get() == this) Instance.reset();
}

void ControleCalcada::Ponte() {
    auto afasta = [](engine::Transform* t, float x) {
        if (!t) return;
        auto p = t->position();
        t->setPosition({x, p.y, p.z});
    };
    afasta(calcadaDir.get(), 20.0f);
    afasta(calcadaEsq.get(), -20.0f);
}
