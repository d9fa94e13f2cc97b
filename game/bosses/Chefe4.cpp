#include "game/bosses/Chefe4.h"

#include "engine/core/GameObject.h"
#include "game/run/ControlaObjetos.h"

namespace {
const engine::Vector3 kBombaDireita{4.0f, 0.0f, 0.0f};
const engine::Vector3 kBombaEsquerda{-4.0f, 0.0f, 0.0f};
// Where the pair starts rolling: far up the road, at the bombs' rolling height.
const engine::Vector3 kOrigemBombas{0.0f, 0.51f, 16.66f};
}  // namespace

Chefe4::Chefe4() {
    limiteEntrada = 4.5f;
    indiceChefe = 3;
}

void Chefe4::RegisterMethods(engine::MethodTable& m) {
    ChefeInvestida::RegisterMethods(m);
    m.Add("SoltaBomba", &Chefe4::SoltaBomba);
}

void Chefe4::Prepara() {
    if (auto* pai = transBombaPai.get(); pai && !lugarBombas_) lugarBombas_ = pai->localPosition();
    Invoke("SoltaBomba", 1.0f);
}

void Chefe4::Reinicia() {
    ChefeInvestida::Reinicia();
    EstacionaBombas();
    // In the post-game the pair stayed out among the shots: back on the boss, as a new copy has it.
    if (auto* pai = transBombaPai.get()) {
        pai->SetParent(&transform(), false);
        pai->setLocalPosition(lugarBombas_.value_or(engine::Vector3::zero));
    }
}

void Chefe4::Chegou() {
    Move();
}

void Chefe4::SoltaBomba() {
    auto* pai = transBombaPai.get();
    if (!pai) return;
    pai->gameObject().SetActive(true);
    if (auto* o = objetos.get())
        if (auto* c = o->tirosContainer.get()) pai->SetParent(c, true);
    if (auto* s = som.get()) s->Play();
    pai->setPosition(kOrigemBombas);
    if (auto* b = transBomba.get()) b->setLocalPosition(kBombaDireita);
    if (auto* b = transBomba2.get()) b->setLocalPosition(kBombaEsquerda);
    for (auto* r : {rigidBomba.get(), rigidBomba2.get()}) {
        if (!r) continue;
        r->setIsKinematic(false);
        r->AddForce({0.0f, 0.0f, -8000.0f});
        r->AddTorque({-700.0f, 0.0f, 0.0f});
    }
}

void Chefe4::DestroiBomba() {
    EstacionaBombas();
    // A new pair 1 s later, as long as the boss is on the road.
    if (gameObject().activeInHierarchy()) Invoke("SoltaBomba", 1.0f);
}

void Chefe4::EstacionaBombas() {
    if (auto* pai = transBombaPai.get()) pai->gameObject().SetActive(false);
    auto estaciona = [](engine::Rigidbody* r, engine::Transform* b, const engine::Vector3& lugar) {
        if (r) {
            r->setAngularVelocity(engine::Vector3::zero);
            r->setVelocity(engine::Vector3::zero);
            r->setIsKinematic(true);
        }
        if (b) b->setLocalPosition(lugar);
    };
    estaciona(rigidBomba.get(), transBomba.get(), kBombaDireita);
    estaciona(rigidBomba2.get(), transBomba2.get(), kBombaEsquerda);
}

void Chefe4::FixedUpdate() {
    auto sombreia = [](engine::Transform* sombra, engine::Transform* bomba) {
        if (!sombra || !bomba) return;
        const engine::Vector3 b = bomba->position();
        sombra->setPosition({b.x, sombra->position().y, b.z});
    };
    sombreia(sombra.get(), transBomba.get());
    sombreia(sombra2.get(), transBomba2.get());
}

void Chefe4::Destruido() {
    // In a stage run the pair goes away with the boss.
    if (!PosJogo())
        if (auto* pai = transBombaPai.get()) pai->SetParent(&transform(), true);
    PadraoChefe::Destruido();
}
