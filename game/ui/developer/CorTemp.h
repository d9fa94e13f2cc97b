#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "game/ui/developer/PainelDeTeste.h"

// Test panel button: paints the car in a set colour.
class CorTemp : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);

    engine::Color cor;

    void MudaCor();
};
