#pragma once

#include "engine/core/Behaviour.h"

// A menu decoration that drifts across the screen and starts over from the left in its lane.
class MoveRodasMenu : public engine::Behaviour {
  public:
    static constexpr float kVelocidadeDireita = 0.1f;  // world units a second
    static constexpr float kVelocidadeCima = 0.08f;
    static constexpr float kFim = 900.0f;

    engine::Ref<engine::Transform> trans;
    bool dois = false;
    bool tres = false;

    void Awake() override;
    void Update() override;
};
