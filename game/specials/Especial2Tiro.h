/*
 * Moves one shot of the triple volley and tells its Especial2 when it is back.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/TrailRenderer.h"

class Especial2;

class Especial2Tiro : public engine::Behaviour {
  public:
    static constexpr float kVelocidade = 10.0f;

    engine::Ref<engine::Transform> trans;
    engine::Ref<Especial2> especial;
    /* 1 to 3: picks the start place and the flag set in TiroVoltou. */
    int qualTiro = 1;
    engine::Ref<engine::TrailRenderer> trail;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& outro) override;
};
