/*
 * Declares a tween that blends a widget's height between from and to, either of which can be
 * captured from the height the widget has at that moment.
 */
#pragma once

#include "engine/ui/WidgetTween.h"

namespace engine::ui {

class Widget;

// The height of the widget on its object.
class TweenHeight : public WidgetTween {
  public:
    float from = 100.0f;
    float to = 100.0f;

    float value() const;
    void setValue(float v);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    static TweenHeight& Begin(Widget& widget, float duration, float height);

  protected:
    void OnUpdate(float v, bool finished) override;
};

}  // namespace engine::ui
