#pragma once

#include "engine/core/Behaviour.h"

// On each screen of the menu's pager: the tab that screen belongs to.
class DragMenu : public engine::Behaviour {
  public:
    int qualTela = 0;
};
