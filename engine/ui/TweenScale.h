/*
 * Declares a tween that blends the three axes of an object's local scale; both ends start at one,
 * so an unset tween holds the object at scale one.
 */
#pragma once

#include "engine/math/Vector3.h"
#include "engine/ui/WidgetTween.h"

namespace engine::ui {

// Local scale.
class TweenScale : public WidgetTween {
  public:
    Vector3 from = Vector3::one;
    Vector3 to = Vector3::one;

    Vector3 value() const;
    void setValue(Vector3 s);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    static TweenScale& Begin(GameObject& go, float duration, Vector3 scale);

  protected:
    void OnUpdate(float v, bool finished) override;
};

}  // namespace engine::ui
