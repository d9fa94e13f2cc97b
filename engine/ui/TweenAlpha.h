#pragma once

#include "engine/ui/WidgetTween.h"

namespace engine::ui {

// Alpha of the widget on its object, else of its panel, else of its canvas group.
class TweenAlpha : public WidgetTween {
  public:
    float from = 1.0f;
    float to = 1.0f;

    float value() const;
    void setValue(float a);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    static TweenAlpha& Begin(GameObject& go, float duration, float alpha);

  protected:
    void OnUpdate(float v, bool finished) override;
};

}  // namespace engine::ui
