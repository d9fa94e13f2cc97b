#pragma once

#include "engine/core/Behaviour.h"

// A grid whose cells are as wide as the layout (one page per cell).
class AjustaGrid : public engine::Behaviour {
  public:
    void Awake() override;
};
