/*
 * Each barrier handles its own collisions, while the one marked ultimo moves the shared root, or
 * its own transform if pai is null, and retires it at the rear zone. A shielded player sets off
 * the explosion and an unshielded one takes 999999 damage; ordinary traffic is run over, but a
 * boss blows up the barrier.
 */
#include "game/road/MoveBarreira.h"

#include "engine/physics/Collider.h"
#include "game/car/MoveCarro.h"
#include "game/enemy/TrafegoInimigo.h"
#include "game/road/ControlaInimigos.h"
#include "game/road/Rolagem.h"
#include "game/run/ControlaObjetos.h"

// Called from both OnEnable and Start. It fills only null references, so a later call picks up an
// Instance that was missing earlier.
void MoveBarreira::Pega() {
    if (!variaveis) variaveis = VariaveisUsuario::Instance;
    if (!gameplay) gameplay = ControlaGameplay::Instance;
    if (!carro) carro = MoveCarro::Instance;
    if (!objetos) objetos = ControlaObjetos::Instance;
    if (!inimigos) inimigos = ControlaInimigos::Instance;
}

void MoveBarreira::OnEnable() {
    Pega();
    if (longo)
        if (auto* i = inimigos.get()) i->barreiraLongaNaTela = true;
}

void MoveBarreira::Start() {
    Pega();
    auto* raiz = pai ? &pai->transform() : &transform();
    up = raiz->up();
    iniciado_ = true;
}

void MoveBarreira::Update() {
    // If each barrier moved the shared root, the layout would advance several steps per frame.
    if (!ultimo || !iniciado_) return;
    if (!Rolagem::Vivo(variaveis.get()) || Rolagem::Acabou(variaveis.get())) return;
    auto& raiz = pai ? pai->transform() : transform();
    raiz.setPosition(raiz.position() + up * Rolagem::Passo(gameplay.get(), 2.5f));
}

void MoveBarreira::Retira() {
    if (longo)
        if (auto* i = inimigos.get()) i->barreiraLongaNaTela = false;
    if (auto* p = pai.get())
        p->SetActive(false);
    else
        gameObject().SetActive(false);
}

void MoveBarreira::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("DestroiTraseiro")) {
        // Other barriers cross the zone without effect, so the layout stays until its last one
        // arrives.
        if (ultimo) Retira();
        return;
    }
    if (other.CompareTag("Inimigo")) {
        if (TrafegoInimigo::EhChefe(other.gameObject()))
            Destroi(true);
        else
            TrafegoInimigo::Atropela(other.gameObject());
        return;
    }
    if (!other.CompareTag("Player")) return;
    auto* v = variaveis.get();
    if (!v || !v->vivo || Rolagem::FaseCompleta(gameplay.get())) return;
    auto* c = carro.get();
    bool escudo = c && c->Escudado();
    if (escudo)
        Destroi(true);
    else
        v->Dano(999999, true);
}

void MoveBarreira::Destroi(bool explode) {
    if (explode)
        if (auto* o = objetos.get()) o->CriaExplosaoPequena(transform().position());
    if (ultimo) Retira();
}
