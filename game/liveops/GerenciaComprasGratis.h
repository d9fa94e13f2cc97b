#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class ControlaPromocoes;

// The button of a free item of the offer queue: the set's prize, then the queue counts the item taken and
// the open offer popup follows the card.
class GerenciaComprasGratis : public engine::Behaviour {
  public:
    // What the free items pay, whatever their cards say.
    static constexpr int32_t kGemasFila1 = 3;
    static constexpr int32_t kOuroFila5 = 1000;

    // The offer set: 1, 3, 5 or 7.
    int fila = 0;
    engine::Ref<ControlaPromocoes> promocoes;
    engine::Ref<engine::Transform> origem;

    void Comprar();
};
