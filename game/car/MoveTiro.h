#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

// Flies a volley object along its forward direction.
class MoveTiro : public engine::Behaviour {
  public:
    static constexpr float kVelocidade = 12.0f;  // units per second
    // Side shots leave the road at an angle and can miss the far-end trigger: past this distance the volley
    // goes back to its pool by itself.
    static constexpr float kAlcance = 150.0f;

    engine::Ref<engine::Transform> trans;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    engine::Vector3 inicio_;
};
