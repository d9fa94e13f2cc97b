#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/WidgetTween.h"

// The field of view of the camera on its object, as a widget tween: the Ultra power-up and the stage clear
// play it forward and back.
class TweenCampoDeVisao : public engine::ui::WidgetTween {
  public:
    float from = 60.0f;
    float to = 60.0f;

    float value() const;
    void setValue(float campo);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

  protected:
    void OnUpdate(float v, bool finished) override;

  private:
    // The camera on this object, looked up once: the tween sets it every frame it plays.
    engine::Camera* Camera() const;
    mutable engine::Ref<engine::Camera> camera_;
};
