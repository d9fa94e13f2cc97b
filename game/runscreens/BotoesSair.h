#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/TapArea.h"

// The run's quit dialog buttons: quit the game, go back to the menu, or carry on from the pause.
class BotoesSair : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::TapArea> colMenu;  // the Menu button's tap area

    // Saves the run's results first, as the Menu button does: the next menu start pays them.
    void SairDoJogo();
    void Menu();
    void Cancel();
};
