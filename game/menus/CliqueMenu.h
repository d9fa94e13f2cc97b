#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class ControlaMenu;

// A tab button of the menu's bar.
class CliqueMenu : public engine::Behaviour {
  public:
    engine::Ref<ControlaMenu> menu;
    int qualBotao = 0;

    void Clique();
};
