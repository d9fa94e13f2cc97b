#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/TweenScale.h"

class ControlaMissoesGUI;

// The collect button of a finished mission stage: pays the stage's gold, gems and drone cells, then moves the
// mission to its next stage, or ends it after the tenth.
class ColetaMissao : public engine::Behaviour {
  public:
    int32_t qtdOuro = 0, qtdGemas = 0, qtdDrone = 0;
    engine::Ref<ControlaMissoesGUI> missao;
    engine::Ref<engine::ui::TapArea> col;
    engine::Ref<engine::Transform> iconeOuro, iconeGemas, iconeDrone;
    engine::Ref<engine::ui::TweenScale> tween;
    engine::Ref<engine::ParticleSystem> distorcao, particulas;

    void Mostra();
    void Clique();
};
