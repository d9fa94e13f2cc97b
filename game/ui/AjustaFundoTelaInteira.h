#pragma once

#include "engine/core/Behaviour.h"

// A background sprite as wide as the layout and as high as the scene's screen widget.
class AjustaFundoTelaInteira : public engine::Behaviour {
  public:
    int largura = 0;
    int altura = 0;

    void Awake() override;
};
