#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

// The settings panel's sound button: the device preference "som", 0 off, 1 on, 2 effects only. A tap
// cycles off -> effects only -> on -> off.
class Som : public engine::Behaviour {
  public:
    static constexpr int kDesligado = 0;
    static constexpr int kLigado = 1;
    static constexpr int kSomenteFX = 2;

    engine::Ref<engine::ui::Label> texto;

    void Start() override;
    void MudaSom();

    // "som" as this button and the tutorial's read it: a missing key is sound on.
    static int Atual();
};
