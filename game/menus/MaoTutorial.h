#pragma once

#include "engine/core/Behaviour.h"
#include "engine/tween/TweenHandle.h"

// A tutorial hand that bobs up and down over what it points at.
class MaoTutorial : public engine::Behaviour {
  public:
    static constexpr float kAltura = 50.0f;
    static constexpr float kDuracao = 0.6f;
    static constexpr float kAtraso = 0.3f;

    // Starts the bob from where the hand is now: up by kAltura and back, for ever.
    void Anima();
    void Para();

  private:
    engine::TweenHandle bob_;
};
