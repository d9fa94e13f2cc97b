#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/powerups/PowerUpScreenController.h"

// A row's buy button: raises the dialog's purchase event with its row's power-up.
class CompraPowerUp : public engine::Behaviour {
  public:
    engine::Ref<PowerUpScreenController> powerUps;
    PowerUpTipo tipo = PowerUpTipo::veiculo;

    void Comprar();
};
