#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/ui/DelegateList.h"

namespace engine::ui {

// Pulls a panel (and its scroll view) to a local position, fast at first and slower as it arrives, on
// unscaled time. Switches itself off when it gets there and then runs onFinished. Begin reuses the
// object's spring: a new target replaces the old one, and onFinished is cleared for the new owner.
class SpringPanel : public Behaviour {
  public:
    static constexpr float kDefaultStrength = 10.0f;
    // Closer than this (virtual units) counts as there.
    static constexpr float kArriveDistance = 0.1f;

    Vector3 target;
    float strength = kDefaultStrength;
    DelegateList onFinished;

    void Update() override;

    static SpringPanel& Begin(GameObject& panelObject, Vector3 target, float strength);
};

}  // namespace engine::ui
