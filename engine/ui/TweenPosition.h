/*
 * Declares a tween that moves an object's transform in a straight line between two points.
 */
#pragma once

#include "engine/math/Vector3.h"
#include "engine/ui/WidgetTween.h"

namespace engine::ui {

// Local position (or world position with worldSpace).
class TweenPosition : public WidgetTween {
  public:
    Vector3 from;
    Vector3 to;
    // Applies to reading and writing alike; changing it does not convert from and to.
    bool worldSpace = false;

    Vector3 value() const;
    void setValue(Vector3 p);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    static TweenPosition& Begin(GameObject& go, float duration, Vector3 position, bool worldSpace = false);

  protected:
    void OnUpdate(float v, bool finished) override;
};

}  // namespace engine::ui
