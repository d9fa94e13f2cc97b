/*
 * Cycles a wing missile between two states, held under the wing and in free flight. OnEnable
 * schedules Dispara, which moves the missile into the container and switches on its collider, and
 * FixedUpdate then carries it forward. Touching a non-boss enemy or the front destroyer leads to
 * Reseta, which puts it back under the wing and schedules the next Dispara. Monta builds the
 * object in the held state, with collider and trail off.
 */
#include "game/car/TiroAviao.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/ControleCarro.h"
#include "game/car/MoveCarro.h"
#include "game/enemy/CarroInimigo.h"
#include "game/road/ControlaInimigos.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/VariaveisUsuario.h"

void TiroAviao::RegisterMethods(engine::MethodTable& m) {
    // Invoke looks the method up by this string, so it must match the name used in OnEnable and
    // Reseta.
    m.Add("Dispara", &TiroAviao::Dispara);
}

void TiroAviao::Awake() {
    trans = &transform();
    // Only empty links are looked up, so those wired by Monta are kept.
    if (!col) col = GetComponent<engine::BoxCollider>();
    if (!som) som = GetComponent<engine::AudioSource>();
    if (!rb) rb = GetComponent<engine::Rigidbody>();
    // Taken once and used for every flight, so a later tilt of the wing does not bend the path.
    forward = transform().forward();
    tiroPosInicial = transform().localPosition();
}

void TiroAviao::OnEnable() {
    if (!ligado_) {
        ligado_ = true;
        controleCarro = ControleCarro::Instance;
        variaveis = VariaveisUsuario::Instance;
        carro = MoveCarro::Instance;
        inimigos = ControlaInimigos::Instance;
        objetos = ControlaObjetos::Instance;
    }
    if (auto* t = tiro.get()) t->SetActive(true);
    Invoke("Dispara", engine::Random::Range(0.6f, 1.2f));
}

void TiroAviao::Dispara() {
    auto* v = variaveis.get();
    // ativo also turns away a second timer that fires while the missile is already flying.
    if (!v || !v->vivo || ativo) return;
    move = true;
    if (auto* t = trail.get()) {
        t->setEmitting(true);
        t->Clear();
    }
    if (auto* c = col.get()) c->setEnabled(true);
    if (auto* r = rb.get()) r->setIsKinematic(false);
    // Leaving the wing with the world pose kept lets the missile fly on without following the car.
    if (auto* o = objetos.get()) transform().SetParent(o->missilContainer.get(), true);
    ativo = true;
    if (auto* s = som.get()) s->Play();
}

void TiroAviao::FixedUpdate() {
    if (!ativo) {
        // While held, the local place is rewritten each physics step, with the height forced to
        // 0.15 whatever the recorded y was.
        transform().setLocalPosition({tiroPosInicial.x, kAltura, tiroPosInicial.z});
    } else if (move) {
        // With a physics step of 0.02 s this is 36 * 0.02 = 0.72 units.
        transform().setPosition(transform().position() +
                                forward * (kVelocidade * engine::Time::fixedDeltaTime()));
    }
}

void TiroAviao::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Inimigo")) {
        auto* inimigo = CarroInimigo::DoObjeto(other.gameObject());
        // A boss does not use the missile up: it takes no damage and the missile flies on through.
        if (!inimigo || inimigo->chefe) return;
        inimigo->Dano(999999);
        Reseta();
    } else if (other.CompareTag("DestroiDianteiro")) {
        Reseta();
    }
}

void TiroAviao::Reseta() {
    if (auto* r = rb.get()) r->setIsKinematic(true);
    // The model is hidden during the jump back and shown again once the missile is in place.
    if (auto* t = tiro.get()) t->SetActive(false);
    ativo = false;
    move = false;
    if (auto* c = col.get()) c->setEnabled(false);
    auto* cc = controleCarro.get();
    if (cc && cc->asas) transform().SetParent(&cc->asas->transform(), true);
    if (auto* t = trail.get()) {
        t->Clear();
        t->setEmitting(false);
    }
    // The local pose has to be set after the change of parent, which keeps the world pose and so
    // rewrites the local one.
    transform().setLocalRotation(engine::Quaternion::identity);
    transform().setLocalPosition({tiroPosInicial.x, kAltura, tiroPosInicial.z});
    if (auto* t = tiro.get()) t->SetActive(true);
    Invoke("Dispara", engine::Random::Range(0.3f, 0.5f));
    // The plane is gone: the missile stays armed and silent until the wing shows again.
    if (auto* a = asa.get(); !a || !a->activeInHierarchy()) CancelInvoke();
}

TiroAviao& TiroAviao::Monta(engine::GameObject& asa, const engine::Vector3& posicao) {
    auto& go = engine::GameObject::Create("MissilAsa", true, &asa.transform());
    go.setTag("TiroPlayer");
    // Placed before the component is added, so that Awake records this spot as tiroPosInicial.
    go.transform().setLocalPosition({posicao.x, kAltura, posicao.z});
    auto& col = go.AddComponent<engine::BoxCollider>();
    col.setSize({0.3f, 0.3f, 1.0f});
    col.setIsTrigger(true);
    col.setEnabled(false);
    auto& rb = go.AddComponent<engine::Rigidbody>();
    rb.setUseGravity(false);
    rb.setIsKinematic(true);
    auto& som = go.AddComponent<engine::AudioSource>();
    som.setClip("missil_asa");
    auto& modelo = engine::GameObject::Create("Modelo", true, &go.transform());
    modelo.AddComponent<engine::MeshRenderer>().setMesh("MissilAsa");
    auto& rastro = go.AddComponent<engine::TrailRenderer>();
    rastro.setEmitting(false);
    auto& t = go.AddComponent<TiroAviao>();
    t.col = &col;
    t.rb = &rb;
    t.som = &som;
    t.tiro = &modelo;
    t.trail = &rastro;
    t.asa = &asa;
    return t;
}
