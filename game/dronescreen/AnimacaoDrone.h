#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

// A drone shown as the chest's prize: it spins in and grows to its shown size each time it is enabled.
class AnimacaoDrone : public engine::Behaviour {
  public:
    static constexpr float kEscala = 450.0f;

    engine::Ref<engine::Transform> drone;
    engine::Vector3 scaleInicial = engine::Vector3::one;

    void OnEnable() override;
    // Back to the recorded size, so that the next show grows it again.
    void OnDisable() override;
};
