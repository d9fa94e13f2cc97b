#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/TweenScale.h"

// The collect button of a finished achievement slot: pays the slot's gold, gems and fuel into the wallets
// with their trails, empties the slot and starts its wait.
class ColetaAchiev : public engine::Behaviour {
  public:
    int32_t qualAchiev = 0;  // slot 0..2
    engine::Ref<engine::Transform> iconeOuro, iconeGemas;
    // What the button pays; the panel sets them from the model as it shows the button.
    int32_t qtdOuro = 0, qtdGemas = 0, qtdGasol = 0;
    engine::Ref<engine::ui::TweenScale> tween;
    engine::Ref<engine::ParticleSystem> particula;
    engine::Ref<engine::ui::TapArea> col;

    // Shown by the panel: full size, tappable, idling.
    void Mostra();
    void Coleta();

  private:
    engine::Coroutine Some();
};
