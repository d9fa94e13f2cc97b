/*
 * Gold wallet built on the counted wallet base class.
 */
#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "game/foundation/CarteiraContada.h"

// Gold, key "ouro".
class ControlaOuro : public CarteiraContada {
  public:
    static engine::Ref<ControlaOuro> Instance;
    ControlaOuro();
    void Awake() override;
    void Start() override;
    void AtualizaOuro(int qtdOuro);
    // An alias: writing it changes `atual` itself.
    int32_t& ouroAtual = atual;
};
