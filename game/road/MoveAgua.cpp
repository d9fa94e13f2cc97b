/*
 * Scrolls two water tiles along agua1's forward direction and sends a tile that has passed behind
 * to the far side of the other. Enabling runs Liga, which hides the hazards, ends an active bridge
 * section and lays the tiles end to end; disabling runs Desliga, which shows the hazards again.
 * MoveCalcada reads naAgua to keep its signs hidden meanwhile.
 */
#include "game/road/MoveAgua.h"

#include "game/road/ControlePonte.h"
#include "game/road/DestroiPonte.h"
#include "game/road/Rolagem.h"
#include "game/road/SaiPonte.h"

void MoveAgua::OnEnable() {
    Liga();
}

void MoveAgua::OnDisable() {
    Desliga();
}

void MoveAgua::Liga() {
    if (!variaveis) variaveis = VariaveisUsuario::Instance;
    if (!gameplay) gameplay = ControlaGameplay::Instance;
    naAgua = true;
    if (auto* m = misseis.get()) m->SetActive(false);
    if (auto* b = barreiras.get()) b->SetActive(false);
    // A raised section cannot stay over water: the car leaves it at once.
    if (auto* p = ponteRua.get(); p && p->activeSelf()) {
        // SaiPonte goes first: it clears temPontePista, so the ControlePonte call after it does
        // not block the outer lanes again.
        if (auto* s = saiPonte.get()) s->OnQuitBridge();
        if (auto* c = saidaDaPonte.get()) c->OnQuitBridge();
        if (auto* d = destroiPonte.get()) d->Destroi();
        p->SetActive(false);
    }
    if (auto* a = agua1.get()) forward = a->forward();
    if (auto* a = agua1.get()) a->setLocalPosition({a->localPosition().x, a->localPosition().y, 0.0f});
    if (auto* a = agua2.get())
        a->setLocalPosition({a->localPosition().x, a->localPosition().y, kComprimento});
}

void MoveAgua::Desliga() {
    naAgua = false;
    if (auto* m = misseis.get()) m->SetActive(true);
    if (auto* b = barreiras.get()) b->SetActive(true);
}

void MoveAgua::Update() {
    auto* a1 = agua1.get();
    auto* a2 = agua2.get();
    if (!a1 || !a2) return;
    auto passo = forward * Rolagem::Passo(gameplay.get(), -2.5f);
    a1->setLocalPosition(a1->localPosition() + passo);
    a2->setLocalPosition(a2->localPosition() + passo);
    if (a1->localPosition().z <= -kComprimento) {
        auto p = a1->localPosition();
        // Placed relative to the other tile so that overshoot leaves no gap: with this one at
        // -58.5 and the other at -0.5, it lands at 57.5.
        a1->setLocalPosition({p.x, p.y, a2->localPosition().z + kComprimento});
    }
    if (a2->localPosition().z <= -kComprimento) {
        auto p = a2->localPosition();
        a2->setLocalPosition({p.x, p.y, a1->localPosition().z + kComprimento});
    }
}
