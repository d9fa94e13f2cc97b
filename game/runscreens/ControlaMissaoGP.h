#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

// The run's mission panel; the run controller writes the step's item count into it.
class ControlaMissaoGP : public engine::Behaviour {
  public:
    static engine::Ref<ControlaMissaoGP> Instance;
    int32_t qtdColetados = 0;

    void Awake() override {
        if (!Instance) Instance = this;
    }
    void OnDestroy() override {
        if (Instance.get() == this) Instance.reset();
    }
};
