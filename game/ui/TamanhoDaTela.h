#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"

// One per scene: the size of the screen widget on its object, for backgrounds that fill the screen.
class TamanhoDaTela : public engine::Behaviour {
  public:
    static engine::Ref<TamanhoDaTela> Instance;

    int32_t largura = 0;
    int32_t altura = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void Mede();
};
