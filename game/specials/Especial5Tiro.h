/*
 * Moves one bouncing shot and keeps which way it is heading.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/TrailRenderer.h"

class Especial5;

class Especial5Tiro : public engine::Behaviour {
  public:
    static constexpr float kVelocidade = 10.0f;
    static constexpr float kBorda = 5.0f;

    engine::Ref<engine::Transform> trans;
    engine::Ref<Especial5> especial;
    /* Set on one shot of the three, the one that ends the volley. */
    bool frente = false;
    /* Must match the starting heading, or the first edge is missed. */
    bool direita = true;
    engine::Ref<engine::TrailRenderer> trail;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& outro) override;
};
