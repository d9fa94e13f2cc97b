#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/garage/CarroMiniatura.h"

class ControlaTelaCarros;

// The garage's big turning car: loads the model of the car on show under itself.
class CarregaCarro : public engine::Behaviour {
  public:
    bool temAsas = false;
    engine::Ref<CarroMiniatura> setagem;
    bool loja = true;
    engine::Ref<ControlaTelaCarros> telaCarros;

    void Start() override;
    void MudaCarro(int32_t qualCarro, bool zerado);
    void MudaCarroUpgrade();

  private:
    CarroMiniatura* Carrega(int32_t qualCarro);
};
