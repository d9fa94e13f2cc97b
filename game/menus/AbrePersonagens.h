#pragma once

#include "engine/core/Behaviour.h"

// The characters button's part in the tutorial: at step 52 the tap moves the tutorial on (the dialog itself
// opens through the dialog stack).
class AbrePersonagens : public engine::Behaviour {
  public:
    void Abre();
};
