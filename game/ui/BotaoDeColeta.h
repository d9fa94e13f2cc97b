#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/TweenScale.h"

// What the menu's collect buttons share (a finished mission stage, an achievement slot): shown full size,
// tappable and idling; locked as they pay; gold and gems paid into the wallets with their trails from the
// button's reward icons.
class BotaoDeColeta : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::TapArea> col;
    engine::Ref<engine::ui::TweenScale> tween;
    engine::Ref<engine::Transform> iconeOuro, iconeGemas;

    // Shown by its panel: full size, tappable, idling.
    void Mostra();

  protected:
    // No second tap while it pays, and no idling.
    void Trava();
    void PagaOuroEGemas(int32_t ouro, int32_t gemas);
};
