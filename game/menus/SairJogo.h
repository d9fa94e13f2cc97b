#pragma once

#include "engine/core/Behaviour.h"

// The settings panel's quit button.
class SairJogo : public engine::Behaviour {
  public:
    void Sair();
};
