#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// The run's tutorial object: its copy of the save key "tutorial", read when it is created. The tutorial's
// issue completes the class.
class TutorialGP : public engine::Behaviour {
  public:
    static engine::Ref<TutorialGP> Instance;
    int32_t tutorial = 0;

    void Awake() override;
    void OnDestroy() override;
};
