#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

// Turns its object about its own up axis every physics step.
class GiraDrone : public engine::Behaviour {
  public:
    float velocidade = 10.0f;
    engine::Vector3 up = engine::Vector3::up;
    engine::Ref<engine::Transform> trans;

    void Awake() override;
    void FixedUpdate() override;
};
