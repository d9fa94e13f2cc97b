/*
 * Animates the width of the object's widget from its current width; without a widget it reads 0
 * and writes nothing.
 */
#include "engine/ui/TweenWidth.h"

#include "engine/ui/Widget.h"

namespace engine::ui {

float TweenWidth::value() const {
    auto* w = GetComponent<Widget>();
    return w ? w->width() : 0.0f;
}

void TweenWidth::setValue(float v) {
    if (auto* w = GetComponent<Widget>()) w->setWidth(v);
}

void TweenWidth::OnUpdate(float v, bool) {
    setValue(Mathf::LerpUnclamped(from, to, v));
}

TweenWidth& TweenWidth::Begin(Widget& widget, float duration, float width) {
    auto& t = BeginTween<TweenWidth>(widget.gameObject(), duration);
    // Read before Launch, while the widget still has its old width.
    t.from = t.value();
    t.to = width;
    Launch(t);
    return t;
}

}  // namespace engine::ui
