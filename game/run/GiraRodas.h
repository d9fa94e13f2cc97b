#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

// Turns a wheel about its own right axis every physics step.
class GiraRodas : public engine::Behaviour {
  public:
    float velocidade = 10.0f;
    engine::Vector3 right = engine::Vector3::right;
    engine::Ref<engine::Transform> trans;

    void Awake() override;
    void FixedUpdate() override;
};
