#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Label.h"

// The body of the no-fuel dialog: buys one unit with gems, or shows the not-enough-gems panel.
class CompraGasolina : public engine::Behaviour {
  public:
    static constexpr int kAlturaSemGemas = 810;

    engine::Ref<engine::Transform> tela1;
    engine::Ref<engine::Transform> tela2;
    int32_t valorGasolina = 5;
    engine::Ref<engine::ui::Label> custoGasol;
    engine::Ref<engine::Transform> iconeGasol;
    engine::Vector3 posGasol;

    void OnEnable() override;
    void Comprar();
    void Ajusta();
};
