#pragma once

#include "engine/core/Transform.h"

// The two panels of a shop purchase dialog: confirm, and not enough gems waiting to its right.
class PaineisDeCompra {
  public:
    static constexpr float kFora = 1400.0f;
    static constexpr float kDuracao = 0.5f;

    // The confirm panel in place, the other out to the right (each when there).
    static void MostraConfirmacao(engine::Transform* tela1, engine::Transform* tela2);
    // Too few gems: the second panel slides in over the first and the dialog's title says so.
    static void MostraSemGemas(engine::Transform* tela1, engine::Transform* tela2);
};
