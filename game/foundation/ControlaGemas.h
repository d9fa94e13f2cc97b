#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "game/foundation/CarteiraContada.h"

// Gems, key "gemas". A second one lives in the run scene, where pick-ups change `atual` directly.
class ControlaGemas : public CarteiraContada {
  public:
    static engine::Ref<ControlaGemas> Instance;
    ControlaGemas();
    void Awake() override;
    void Start() override;
    void AtualizaGemas(int qtdGemas);
    int32_t& gemaAtual = atual;
};
