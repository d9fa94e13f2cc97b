#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/TweenScale.h"

class VariaveisUsuario;
class ControleFases;
class MoveCarro;

// The beam of the second pre-boss: a player held inside it is hit every 10 physics steps.
class TiroPreChefe2 : public engine::Behaviour {
  public:
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControleFases> fase;
    engine::Ref<MoveCarro> carro;
    int32_t dano = 1;
    int32_t intervalo = 0;                      // 0-9
    engine::Ref<engine::ui::TweenScale> tween;  // the beam's growth

    void OnEnable() override;
    void OnTriggerStay(engine::Collider& other) override;

  private:
    void PegaLinks();
    bool ligado_ = false;
};
