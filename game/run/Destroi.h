#pragma once

#include "engine/core/Behaviour.h"

// An effect that switches itself off tempo seconds after each enabling.
class Destroi : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    float tempo = 1.0f;

    void OnEnable() override;

    void Destruir();
};
