/*
 * Hides the section's root at the rear zone, or on a direct Destroi call, and restores its
 * starting position.
 */
#include "game/road/DestroiPonte.h"

#include "engine/physics/Collider.h"

void DestroiPonte::Start() {
    if (auto* p = pai.get()) posInicial = p->transform().position();
    iniciado_ = true;
}

void DestroiPonte::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("DestroiTraseiro")) Destroi();
}

void DestroiPonte::Destroi() {
    auto* p = pai.get();
    if (!p) return;
    p->SetActive(false);
    // Before Start, posInicial holds no recorded position to return to.
    if (iniciado_) p->transform().setPosition(posInicial);
}
