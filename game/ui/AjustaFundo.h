#pragma once

#include "engine/core/Behaviour.h"

// A background sprite as wide as the interface's layout.
class AjustaFundo : public engine::Behaviour {
  public:
    static constexpr float kLargura = 1536.0f;

    // The screen in device pixels, taken on creation.
    int largura = 0;
    int altura = 0;

    void Awake() override;
};
