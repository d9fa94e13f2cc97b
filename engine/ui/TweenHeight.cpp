/*
 * Animates the height of the object's widget from its current height; without a widget it reads 0
 * and writes nothing.
 */
#include "engine/ui/TweenHeight.h"

#include "engine/ui/Widget.h"

namespace engine::ui {

float TweenHeight::value() const {
    auto* w = GetComponent<Widget>();
    return w ? w->height() : 0.0f;
}

void TweenHeight::setValue(float v) {
    if (auto* w = GetComponent<Widget>()) w->setHeight(v);
}

void TweenHeight::OnUpdate(float v, bool) {
    // Unclamped: from 100 to 200, a v of 1.1 gives 210.
    setValue(Mathf::LerpUnclamped(from, to, v));
}

TweenHeight& TweenHeight::Begin(Widget& widget, float duration, float height) {
    auto& t = BeginTween<TweenHeight>(widget.gameObject(), duration);
    t.from = t.value();
    t.to = height;
    Launch(t);
    return t;
}

}  // namespace engine::ui
