#pragma once

#include "engine/async/SubscriptionToken.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

// Turns its object between two local angles as the player's car switches between the top-down and chase
// views.
class RotateOn3DView : public engine::Behaviour {
  public:
    engine::Vector3 RotationOnView2D{0.0f, 0.0f, 0.0f};
    engine::Vector3 RotationOnView3D{-45.0f, 0.0f, 0.0f};

    void OnEnable() override;
    void OnDisable() override;

    void UpdateRotation(bool is3D);

  private:
    engine::SubscriptionToken inscricao_;
};
