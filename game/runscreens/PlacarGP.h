#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

class ControlaGameplay;

// The run's top bar as the player reads it: the score beside the player's plate and, on the other plate, the
// next rival (or the boss once the rivals have come) with the score still missing to reach it. The run core
// keeps these as texts and picture names; this copies whichever changed onto the widgets after each frame.
class PlacarGP : public engine::Behaviour {
  public:
    engine::Ref<ControlaGameplay> gameplay;
    engine::Ref<engine::ui::Label> varsk;       // the run's score
    engine::Ref<engine::ui::Sprite> fotoRival;  // on the run core's photo transform, so its swaps scale it
    engine::Ref<engine::ui::Label> nomeRival;
    engine::Ref<engine::ui::Label> varskRival;  // still missing to the next rival

    void Start() override;
    void LateUpdate() override;

  private:
    void Mostra();
    std::string varsk_, nome_, varskRival_;
};
