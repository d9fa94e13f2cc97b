#pragma once

#include "engine/math/Color.h"
#include "engine/ui/WidgetTween.h"

namespace engine::ui {

// Colour of the widget on its object (or of a canvas image or text).
class TweenColor : public WidgetTween {
  public:
    Color from = Color::white;
    Color to = Color::white;

    Color value() const;
    void setValue(const Color& c);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    static TweenColor& Begin(GameObject& go, float duration, Color color);

  protected:
    void OnUpdate(float v, bool finished) override;
};

}  // namespace engine::ui
