#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"

// On a volley object: how many of its bullets have hit in this flight. The volley goes back to its pool
// when all of them have.
class ContagemTiros : public engine::Behaviour {
  public:
    int32_t totalDeTiros = 1;  // template
    int32_t contagemTiros = 0;

    // One bullet of the volley hit something; the last one sends the volley back.
    void Conta();
};
