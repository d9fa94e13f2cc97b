#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/garage/ControlaTelaCarros.h"

// An upgrade button of the garage: buys one level of its track.
class CompraUpgradeCarro : public engine::Behaviour {
  public:
    engine::Ref<ControlaTelaCarros> carros;
    ControlaTelaCarros::Tipo tipo = ControlaTelaCarros::Tipo::nenhum;

    void Comprar();
};
