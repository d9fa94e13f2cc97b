#pragma once

#include "engine/core/Behaviour.h"

namespace engine::ui {
class Label;
}

// On a label: the special scripts get an outline, distance 2, or 6 with contornoMaior.
class ContornoFonte : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Label> label;
    bool contornoMaior = false;

    void Start() override;
};
