/*
 * Runs a reusable homing shot through one flight per enabling. OnEnable puts it back at its rest
 * position on the launcher, moves it to the shared shots container and aims it at the car. Update
 * then steers it while move is true, and a hit or a boundary trigger ends in Destroi, which
 * returns it to the launcher and deactivates it. Awake has to come first, as it records the rest
 * position that each launch starts from.
 */
#include "game/ladder/TiroPreChefe3.h"

#include "engine/physics/Collider.h"
#include "game/car/ControleCarro.h"
#include "game/enemy/CarroInimigo.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/ControleFases.h"
#include "game/run/VariaveisUsuario.h"

void TiroPreChefe3::PegaLinks() {
    if (ligado_) return;
    ligado_ = true;
    objetos = ControlaObjetos::Instance;
    variaveis = VariaveisUsuario::Instance;
    carro = ControleCarro::Instance;
    fase = ControleFases::Instance;
}

void TiroPreChefe3::Awake() {
    move = true;
    trans = &transform();
    if (auto* pai = transPai.get()) {
        // Attached before the local position is read, so posInicial is measured in the launcher's
        // space.
        if (transform().parent() != pai) transform().SetParent(pai, true);
        posInicial = transform().localPosition();
    } else {
        posInicial = transform().localPosition();
    }
}

void TiroPreChefe3::OnEnable() {
    PegaLinks();
    if (!rb) rb = GetComponent<engine::Rigidbody>();
    auto& t = transform();
    if (auto* pai = transPai.get()) t.SetParent(pai, false);
    // Set while the launcher is still the parent: under the container the same numbers would mean
    // another place.
    t.setLocalPosition(posInicial);
    // Flies free of the launcher, which keeps moving with its pre-boss.
    if (auto* o = objetos.get(); o && o->tirosContainer) t.SetParent(o->tirosContainer.get(), true);
    move = true;
    if (auto* cc = carro.get()) alvo = &cc->transform();
    if (auto* tr = trail.get()) {
        tr->setEnabled(true);
        tr->setEmitting(true);
        // Cleared after the jump to the rest position, so no streak joins the last flight to this
        // one.
        tr->Clear();
    }
    if (auto* a = alvo.get()) {
        engine::Vector3 p = a->position();
        // Aims at the target's x and z but at the shot's own height, which keeps the launch level.
        t.LookAt({p.x, t.position().y, p.z});
    }
}

void TiroPreChefe3::Update() {
    if (!move) return;
    auto& t = transform();
    auto* corpo = rb.get();
    if (t.position().z <= kFimDaMira) {
        // Past the car's front it flies straight on.
        if (corpo) corpo->setAngularVelocity(engine::Vector3::zero);
        move = false;
        return;
    }
    auto* a = alvo.get();
    if (!a || !corpo) return;
    engine::Vector3 d{a->position().x - t.position().x, 0.0f, a->position().z - t.position().z};
    float tamanho = d.magnitude();
    d = tamanho > 1e-5f ? d / tamanho : engine::Vector3::zero;
    engine::Vector3 frente = t.forward();
    // The turn weakens as the shot lines up: d (1,0,0) against frente (0,0,1) crosses to (0,-1,0),
    // and a rotateSpeed of 200 makes it (0,200,0).
    corpo->setAngularVelocity(engine::Vector3::Cross(d, frente) * -rotateSpeed);
    corpo->setVelocity(frente * speed);
}

void TiroPreChefe3::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player")) {
        auto* v = variaveis.get();
        if (!v || !v->vivo) return;
        // No shield stops the homing shots.
        v->Dano(CarroInimigo::Escala(dano, CarroInimigo::FatorInimigo()), false);
        if (other.gameObject().activeInHierarchy() && gameObject().activeInHierarchy())
            if (auto* o = objetos.get())
                o->CriaExplosaoMinuscula(transform().position(), o->tirosContainer.get());
        Destroi();
    } else if (other.CompareTag("DestroiTraseiro") || other.CompareTag("DestroiDianteiro")) {
        Destroi();
    }
}

void TiroPreChefe3::Destroi() {
    if (auto* pai = transPai.get()) transform().SetParent(pai, true);
    if (auto* tr = trail.get()) {
        tr->Clear();
        tr->setEmitting(false);
        tr->setEnabled(false);
    }
    gameObject().SetActive(false);
}
