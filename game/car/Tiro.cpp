/*
 * Handles one bullet's hit and its reuse from flight to flight. Awake records the full scale and
 * the parent's counter, Start settles the damage, and OnEnable makes the bullet whole again. A
 * touch on an enemy, an obstacle or the front destroyer spends it: it shrinks to nothing and
 * reports to the counter, while its object stays active.
 */
#include "game/car/Tiro.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/car/ContagemTiros.h"
#include "game/enemy/CarroInimigo.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/ControleFases.h"
#include "game/run/ModoDoJogo.h"
#include "game/run/VariaveisUsuario.h"

int32_t Tiro::DanoComFator(int32_t dano, int32_t fatorPoder) {
    // The same percent rule as the enemies' stage factor.
    return CarroInimigo::Escala(dano, fatorPoder);
}

void Tiro::Awake() {
    trans = &transform();
    tamanhoInicial = transform().localScale();
    if (auto* p = transform().parent()) {
        pai = &p->gameObject();
        contagem = p->gameObject().GetComponent<ContagemTiros>();
    }
}

void Tiro::Start() {
    variaveis = VariaveisUsuario::Instance;
    objetos = ControlaObjetos::Instance;
    fase = ControleFases::Instance;
    bool normal = ModoDoJogo::Normal();
    // The flag lets the factor in only once, since dano itself is overwritten: 10 with factor 50
    // becomes 10 + 500 / 100 = 15.
    if (normal && !escalado_) {
        escalado_ = true;
        if (auto* f = fase.get()) dano = DanoComFator(dano, f->fatorPoderTiroAtual);
    }
}

void Tiro::OnEnable() {
    acertou_ = false;
    if (auto* t = trans.get()) {
        t->setLocalScale(tamanhoInicial);
        // The local x is kept, so the bullet stays in its own column of the volley.
        t->setLocalPosition({t->localPosition().x, 0.0f, 0.0f});
    }
    if (auto* c = contagem.get()) c->contagemTiros = 0;
}

void Tiro::OnTriggerEnter(engine::Collider& other) {
    // The collider is left on after a hit, so this flag stops a spent bullet from hurting or
    // counting again.
    if (acertou_) return;
    bool inimigo = other.CompareTag("Inimigo");
    if (!inimigo && !other.CompareTag("Obstaculos") && !other.CompareTag("DestroiDianteiro")) return;
    if (inimigo || other.CompareTag("Obstaculos")) {
        auto* o = objetos.get();
        if (o && gameObject().activeInHierarchy() && other.gameObject().activeInHierarchy())
            o->CriaImpacto(transform().position(), &other.transform());
    }
    if (inimigo) {
        auto* v = variaveis.get();
        if (!v || v->vivo) {
            auto* alvo = CarroInimigo::DoObjeto(other.gameObject());
            if (alvo) alvo->Dano(dano);
        }
    }
    // The bullet is spent: hidden until its volley flies again.
    acertou_ = true;
    if (auto* t = trans.get()) t->setLocalScale({0.0f, 0.0f, 1.0f});
    if (auto* c = contagem.get()) c->Conta();
}
