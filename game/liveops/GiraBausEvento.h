#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"

// A chest icon of the event screen that spins and swells every 7 s, after its own delay.
class GiraBausEvento : public engine::Behaviour {
  public:
    float delay = 0.0f;

    void Start() override;

  private:
    engine::Coroutine Gira();
};
