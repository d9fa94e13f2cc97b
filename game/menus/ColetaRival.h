#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class ControlaMapa;

// A rival's collect button on the boss map: the rival's prize in gold, or in drone cells for the rivals so
// marked.
class ColetaRival : public engine::Behaviour {
  public:
    engine::Ref<ControlaMapa> mapa;
    int32_t qualRival = 0;
    bool droneCell = false;

    void Coletar();
};
