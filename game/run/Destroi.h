#pragma once

#include "engine/core/Behaviour.h"

// An effect that switches itself off tempo seconds after each enabling.
class Destroi : public engine::Behaviour {
  public:
    float tempo = 1.0f;

    Destroi();
    void OnEnable() override;

    void Destruir();
};
