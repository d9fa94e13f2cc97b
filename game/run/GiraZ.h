#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

// Turns its object about its own forward axis every physics step.
class GiraZ : public engine::Behaviour {
  public:
    float velocidade = 100.0f;
    engine::Vector3 forward = engine::Vector3::forward;
    engine::Ref<engine::Transform> trans;

    void Awake() override;
    void FixedUpdate() override;
};
