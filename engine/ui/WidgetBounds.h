#pragma once

#include "engine/math/Bounds.h"

namespace engine {
class Transform;
}

namespace engine::ui {

// Boxes around the widgets of a subtree (active widgets only unless asked; the subtree's own widget
// included). A subtree without widgets gives an empty box at its position.
class WidgetBounds {
  public:
    // In world space.
    static Bounds CalculateAbsoluteBounds(const Transform& content, bool includeInactive = false);
    // In relativeTo's local space.
    static Bounds CalculateRelativeBounds(const Transform& relativeTo, const Transform& content,
                                          bool includeInactive = false, bool includeSelf = true);
};

}  // namespace engine::ui
