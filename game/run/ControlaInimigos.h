#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

// The traffic and hazard spawner. Its schedules come with the traffic issue; the run controller hands it the
// difficulty level now.
class ControlaInimigos : public engine::Behaviour {
  public:
    static engine::Ref<ControlaInimigos> Instance;

    int32_t fatorDificuldade = 0;
    int32_t qtdMudancasDificuldade = 0;  // how often the level was handed on

    void Awake() override {
        if (!Instance) Instance = this;
    }
    void OnDestroy() override {
        if (Instance.get() == this) Instance.reset();
    }
    void FatorDificuladade(int32_t nivel) {
        fatorDificuldade = nivel;
        ++qtdMudancasDificuldade;
    }
};
