/*
 * Ends a pick-up's time on the road, either at the despawn line behind the car or on contact with
 * the player. Both exits go through Retira, which undoes the pick-up's entries in ControlaObjetos,
 * but a catch runs the body's GerenciaBonus first. For coins and gems the body is then hidden and
 * a delayed Desabilita finishes the job; the other kinds are switched off at once.
 */
#include "game/bonus/BonusColisao.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/bonus/Bonus.h"
#include "game/run/ControlaObjetos.h"

void BonusColisao::OnEnable() {
    if (!col) col = GetComponent<engine::SphereCollider>();
    if (auto* c = col.get()) c->setEnabled(true);
}

void BonusColisao::Retira() {
    if (!objetos) objetos = ControlaObjetos::Instance;
    auto* o = objetos.get();
    auto* b = bonus.get();
    if (o) {
        auto& lista = o->bonusAtivos;
        auto* eu = &gameObject();
        lista.erase(std::remove_if(lista.begin(), lista.end(),
                                   [eu](const engine::Ref<engine::GameObject>& r) { return r.get() == eu; }),
                    lista.end());
    }
    if (!b) return;
    if (auto* rb = b->rigid.get()) rb->Sleep();
    if (!o) return;
    if (b->contaNaTela) o->qtdBonusNaTela -= 1;
    if (b->tipo == Bonus::Tipo::Ultra) o->ultraNaTela = false;
    if (b->tipo == Bonus::Tipo::Bullet) o->bulletNaTela = false;
}

void BonusColisao::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("DestroiTraseiro")) {
        Retira();
        gameObject().SetActive(false);
        return;
    }
    if (!other.CompareTag("Player")) return;
    // Off before the effect runs, so a second contact can't collect the same pick-up again;
    // OnEnable turns it back on for the next use.
    if (auto* c = col.get()) c->setEnabled(false);
    auto* b = bonus.get();
    if (b) b->GerenciaBonus();
    Retira();
    using Tipo = Bonus::Tipo;
    if (b && (b->tipo == Tipo::Gema || b->tipo == Tipo::OuroExtra || b->tipo == Tipo::Ouro)) {
        // Coins and gems burst where they were caught before the copy returns to its pool.
        if (auto* p = b->particulaOuro.get()) p->Play();
        if (auto* s = b->sombra.get()) s->SetActive(false);
        if (b->tipo != Tipo::Ouro)
            if (auto* a = b->auraOuro.get()) a->SetActive(false);
        b->Invoke("Desabilita", b->tipo == Tipo::Gema ? 1.5f : 0.5f);
        b->gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(false);
}
