/*
 * Measures a card from its listed widgets by converting their world corners into the card's own
 * space, which gives both the box and the centre. SetupWidgets supplies that list.
 */
#include "game/ui/UIWidgetBounds.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Widget.h"

engine::Bounds UIWidgetBounds::CalculateBounds() const {
    const auto& self = transform();
    // The box starts as a point at the origin, so the origin is part of every result: corners from
    // x 10 to 30 give a box from 0 to 30, with its centre at 15, not 20.
    engine::Bounds bounds(engine::Vector3::zero, engine::Vector3::zero);
    for (const auto& ref : _widgets) {
        const auto* widget = ref.get();
        if (!widget || !widget->isActiveAndEnabled()) continue;
        for (const auto& corner : widget->worldCorners())
            bounds.Encapsulate(self.InverseTransformPoint(corner));
    }
    return bounds;
}

engine::Vector3 UIWidgetBounds::GetWorldCenter() const {
    return transform().TransformPoint(GetLocalCenter());
}

void UIWidgetBounds::SetupWidgets() {
    _widgets.clear();
    if (auto* own = GetComponent<engine::ui::Widget>()) _widgets.emplace_back(own);
    for (auto* child : transform().children()) {
        if (auto* widget = child->gameObject().GetComponent<engine::ui::Widget>())
            _widgets.emplace_back(widget);
    }
}
