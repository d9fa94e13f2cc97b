#pragma once

#include <cstdint>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/ui/BotaoDeColeta.h"

// The collect button of a finished achievement slot: pays the slot's gold, gems and fuel into the wallets
// with their trails, empties the slot and starts its wait.
class ColetaAchiev : public BotaoDeColeta {
  public:
    int32_t qualAchiev = 0;  // slot 0..2
    // What the button pays; the panel sets them from the model as it shows the button.
    int32_t qtdOuro = 0, qtdGemas = 0, qtdGasol = 0;
    engine::Ref<engine::ParticleSystem> particula;

    void Coleta();

  private:
    engine::Coroutine Some();
};
