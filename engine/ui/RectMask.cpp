/*
 * Derives a world-space clip rectangle from the object's rectangle and its padding, computed
 * afresh on each call.
 */
#include "engine/ui/RectMask.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

RectMask::RectMask() {
    UiSystem::Install();
    UiSystem::BumpStructure();
}

RectMask::~RectMask() {
    UiSystem::BumpStructure();
}

Rect RectMask::worldClipRect() const {
    const Rect r = UiSystem::WorldRectOf(transform());
    const float x0 = r.xMin() + padding.x, y0 = r.yMin() + padding.y;
    // Padding larger than the rectangle leaves it empty rather than inverted: a span of 0 to 10
    // with padding 8 and 6 becomes 8 to 8.
    const float x1 = std::max(x0, r.xMax() - padding.z), y1 = std::max(y0, r.yMax() - padding.w);
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

}  // namespace engine::ui
