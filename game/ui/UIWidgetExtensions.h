#pragma once

#include "engine/math/Vector3.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Pivot.h"

namespace engine::ui {
class Widget;
}

class UIWidgetExtensions {
  public:
    // Places the widget so that its given pivot point lies at the world position.
    static void SetPosition(engine::ui::Widget& widget, engine::ui::Pivot pivot,
                            engine::Vector3 worldPosition);
    // A tween of the widget's alpha (it ends quietly when the widget goes).
    static engine::TweenHandle DOAlpha(engine::ui::Widget& widget, float alpha, float duration);
    // A tween of the widget's local scale.
    static engine::TweenHandle DOScale(engine::ui::Widget& widget, engine::Vector3 scale, float duration);
};
