#pragma once

#include "engine/math/Vector3.h"
#include "engine/ui/WidgetTween.h"

namespace engine::ui {

// Local rotation as Euler angles in degrees, blended per angle: 0 to 360 turns once.
class TweenRotation : public WidgetTween {
  public:
    Vector3 from;
    Vector3 to;

    Vector3 value() const;
    void setValue(Vector3 euler);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    static TweenRotation& Begin(GameObject& go, float duration, Vector3 euler);

  protected:
    void OnUpdate(float v, bool finished) override;
};

}  // namespace engine::ui
