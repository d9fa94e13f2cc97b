/*
 * Ends the bridge section at the player's exit, or when MoveAgua calls OnQuitBridge directly.
 */
#include "game/road/SaiPonte.h"

#include "engine/physics/Collider.h"
#include "game/road/ControlaInimigos.h"

void SaiPonte::Start() {
    inimigos = ControlaInimigos::Instance;
}

void SaiPonte::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player")) OnQuitBridge();
}

void SaiPonte::OnQuitBridge() {
    if (auto* i = inimigos ? inimigos.get() : ControlaInimigos::Instance.get()) {
        i->temPontePista = false;
        // Pieces recycled from now on return to their own x; those already shifted stay aside
        // until their turn comes.
        i->alteraCalcada = false;
        i->LiberaLaterais();
    }
    if (auto* p = pista.get()) p->setLocalPosition(engine::Vector3::zero);
    if (auto* a = ajuste.get()) a->setLocalPosition({0.0f, 0.01f, -7.75f});
}
