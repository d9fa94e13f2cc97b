#pragma once

#include "engine/core/Behaviour.h"

// On a rival's photo in the boss map: a tap opens the notice. The map enables the photo's tap area only for
// rivals of passed stages who were not beaten.
class RivalAviso : public engine::Behaviour {
  public:
    void Start() override;
    void Avisar(engine::GameObject& tocado);
};
