#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

// The skip button: hands over the first car fitted and the tutorial at its finished step, then reloads the
// menu.
class PularTutorial : public engine::Behaviour {
  public:
    // The colour the first car is given.
    engine::Color cor = engine::Color::white;

    void Start() override;
    void Pular();
};
