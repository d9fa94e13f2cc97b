#pragma once

#include "engine/core/Behaviour.h"
#include "game/ui/developer/PainelDeTeste.h"

// Test panel button: wipes the save and boots the game again as on a fresh install.
class ResetTemp : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    static constexpr float kEspera = 1.0f;

    void Reseta();
    // Called by name after the reset.
    void Completa();

  private:
    bool resetando_ = false;
};
