#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/TweenAlpha.h"

// The root of a chest's opening scene: its fade plays forward whenever the scene is shown.
class ControlaTelaBau : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::TweenAlpha> tween;

    void OnEnable() override;
};
