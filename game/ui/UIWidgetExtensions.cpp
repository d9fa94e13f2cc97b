/*
 * Places a widget by a pivot other than its own, and starts alpha and scale tweens that the caller
 * receives as handles.
 */
#include "game/ui/UIWidgetExtensions.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Widget.h"

void UIWidgetExtensions::SetPosition(engine::ui::Widget& widget, engine::ui::Pivot pivot,
                                     engine::Vector3 worldPosition) {
    auto& t = widget.transform();
    t.setPosition(worldPosition);
    const engine::Vector2 own = widget.pivotOffset();
    // The difference between the two offsets, times the size, is the distance to move. With width
    // 100, an own x offset of 0.5 and a wanted one of 0, the widget shifts 50 units along its x
    // axis.
    const engine::Vector2 wanted = engine::ui::PivotOffset(pivot);
    // The shift is in the widget's own units; moving it through the transform keeps rotation and scale.
    const engine::Vector3 shift(widget.width() * (own.x - wanted.x), widget.height() * (own.y - wanted.y),
                                0.0f);
    t.setPosition(worldPosition + t.TransformVector(shift));
}

engine::TweenHandle UIWidgetExtensions::DOAlpha(engine::ui::Widget& widget, float alpha, float duration) {
    // The callbacks hold a Ref because the tween may outlive the widget; once it is gone, reading
    // gives 0 and writing does nothing.
    engine::Ref<engine::ui::Widget> target(widget);
    return engine::Tweens::To([target] { return target ? target->alpha() : 0.0f; },
                              [target](float a) {
                                  if (auto* w = target.get()) w->setAlpha(a);
                              },
                              alpha, duration)
        .SetTarget(&widget, "alpha");
}

engine::TweenHandle UIWidgetExtensions::DOScale(engine::ui::Widget& widget, engine::Vector3 scale,
                                                float duration) {
    return engine::Tweens::Scale(widget.transform(), scale, duration);
}
