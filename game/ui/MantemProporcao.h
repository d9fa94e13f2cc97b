#pragma once

#include "engine/core/Behaviour.h"

// Keeps a widget's shape while its width changes (a width tween): its height follows. A square star whose
// width grew in a box no taller than before was drawn no bigger.
class MantemProporcao : public engine::Behaviour {
  public:
    float proporcao = 1.0f;  // width over height

    void LateUpdate() override;
};
