#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class AbrePromptUI;
class PromptInstance;

// The home's map button, and the way the run's settlement and stage clear open the boss map. One in the
// scene: a second copy removes itself.
class AbreMapa : public engine::Behaviour {
  public:
    static engine::Ref<AbreMapa> Instance;

    engine::Ref<AbrePromptUI> abrePromptUI;
    engine::Ref<PromptInstance> prompt;

    void Awake() override;
    void OnDestroy() override;
    void Abre();

  private:
    bool ligouGancho_ = false;
};
