#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/ui/BotaoDeColeta.h"

class ControlaMissoesGUI;

// The collect button of a finished mission stage: pays the stage's gold, gems and drone cells, then moves the
// mission to its next stage, or ends it after the tenth.
class ColetaMissao : public BotaoDeColeta {
  public:
    int32_t qtdOuro = 0, qtdGemas = 0, qtdDrone = 0;
    engine::Ref<ControlaMissoesGUI> missao;
    engine::Ref<engine::Transform> iconeDrone;
    engine::Ref<engine::ParticleSystem> distorcao, particulas;

    void Clique();
};
