#pragma once

#include <functional>

#include "engine/core/Behaviour.h"

// Runs its action each time its object is enabled: a screen that lies switched off until the player comes
// near brings itself up to date as it shows.
class AoHabilitar : public engine::Behaviour {
  public:
    std::function<void()> acao;

    void OnEnable() override;
};
