#pragma once

#include "engine/core/Behaviour.h"

// The settings panel's link to the game's page on the second social network.
class BotaoInsta : public engine::Behaviour {
  public:
    void Abre();
};
