#pragma once

#include "engine/core/Behaviour.h"

// The settings panel's link to the game's page on the first social network.
class BotaoFacebook : public engine::Behaviour {
  public:
    void Abre();
};
