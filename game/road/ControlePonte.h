#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class MoveCarro;
class ControlaInimigos;

// A trigger on a bridge deck: the player on the deck narrows the car's lateral limit; the exit trigger
// releases it.
class ControlePonte : public engine::Behaviour {
  public:
    engine::Ref<MoveCarro> carro;
    engine::Ref<ControlaInimigos> inimigos;
    bool sai = false;  // scene: the deck's exit trigger

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnQuitBridge();
};
