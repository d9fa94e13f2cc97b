#pragma once

#include "engine/core/Behaviour.h"

// A button that brings the menu's pager back to the cars screen.
class CentralizaCarro : public engine::Behaviour {
  public:
    void Centralizar();
};
