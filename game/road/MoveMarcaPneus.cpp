/*
 * Carries laid tyre marks along the road and hands them back to the car at the rear zone.
 * Parentage decides the state: under the rig a mark is left alone, otherwise it scrolls.
 */
#include "game/road/MoveMarcaPneus.h"

#include "engine/physics/Collider.h"
#include "game/car/ControleCarro.h"
#include "game/road/Rolagem.h"

void MoveMarcaPneus::Start() {
    variaveis = VariaveisUsuario::Instance;
    gameplay = ControlaGameplay::Instance;
    trans = &transform();
    forward = transform().forward();
    iniciado_ = true;
}

void MoveMarcaPneus::Update() {
    if (!iniciado_ || !Rolagem::Vivo(variaveis.get())) return;
    // Laid marks have no parent; marks still on the car ride with it.
    auto* rig = ControleCarro::Instance.get();
    if (rig && transform().parent() && transform().IsChildOf(rig->transform())) return;
    transform().setPosition(transform().position() + forward * Rolagem::Passo(gameplay.get(), -2.5f));
}

void MoveMarcaPneus::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("DestroiTraseiro")) return;
    auto* rig = ControleCarro::Instance.get();
    auto* modelo = rig ? rig->carroTrans.get() : nullptr;
    // The rig itself serves as parent when it has no carroTrans.
    if (!modelo && rig) modelo = &rig->transform();
    if (modelo) {
        transform().SetParent(modelo, false);
        // Set after the parent change, so the mark sits at the model's origin instead of keeping
        // an offset from the road.
        transform().setLocalPosition(engine::Vector3::zero);
    }
    gameObject().SetActive(false);
}
