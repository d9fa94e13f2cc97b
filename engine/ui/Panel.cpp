/*
 * Holds a widget group's alpha and clip region, and answers whether a widget or point falls inside
 * that region. The region is stored in the panel's local space and converted on request:
 * localClipRect() applies the offset or falls back to the virtual screen, worldClipRect() carries
 * its corners through the transform, and both visibility tests compare against that. Creating or
 * destroying a panel bumps UiSystem's structure epoch.
 */
#include "engine/ui/Panel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Root.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

Panel::Panel() {
    UiSystem::Install();
    UiSystem::BumpStructure();
}

Panel::~Panel() {
    UiSystem::BumpStructure();
}

void Panel::setAlpha(float a) {
    alpha_ = std::clamp(a, 0.0f, 1.0f);
}

float Panel::finalAlpha() const {
    return UiSystem::ContextOf(gameObject()).alpha;
}

void Panel::setClipRegion(Vector2 center, Vector2 size) {
    clipCenter_ = center;
    // A negative size becomes zero, so the region can be empty but not inverted.
    clipSize_ = Vector2::Max(size, Vector2::zero);
    ++version_;
}

void Panel::setClipOffset(Vector2 offset) {
    if (offset == clipOffset_) return;
    clipOffset_ = offset;
    ++version_;
    // Raised last, so listeners already read the new offset and version.
    onClipMove.Execute();
}

Rect Panel::localClipRect() const {
    if (hasClipRegion()) {
        Rect r(Vector2::zero, clipSize_);
        r.SetCenter(clipCenter_ + clipOffset_);
        return r;
    }
    // No region of its own: the screen, seen from the panel.
    const Rect screen = Root::VirtualScreenRect();
    Vector3 lo(screen.xMin(), screen.yMin(), 0.0f), hi(screen.xMax(), screen.yMax(), 0.0f);
    if (Transform* root = UiSystem::FindUiRoot(transform())) {
        lo = root->TransformPoint(lo);
        hi = root->TransformPoint(hi);
    }
    // The corners are in world space by now if a UI root was found; without one, the virtual
    // screen's coordinates are taken as world coordinates.
    lo = transform().InverseTransformPoint(lo);
    hi = transform().InverseTransformPoint(hi);
    // A negative scale can swap the two corners, so each axis is put in order again.
    return Rect::MinMaxRect(std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x),
                            std::max(lo.y, hi.y));
}

Rect Panel::worldClipRect() const {
    const Rect local = localClipRect();
    const Transform& t = transform();
    const Vector3 a = t.TransformPoint(Vector3(local.xMin(), local.yMin(), 0.0f));
    const Vector3 b = t.TransformPoint(Vector3(local.xMax(), local.yMax(), 0.0f));
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

Vector3 Panel::worldClipCenter() const {
    return transform().TransformPoint(Vector3(localClipRect().center(), 0.0f));
}

bool Panel::IsVisible(const Widget& widget) const {
    if (!clipsWidgets()) return true;
    const Rect c = worldClipRect();
    const Rect& r = widget.worldRect();
    // Outside means wholly past one side, so a widget that only touches the region's edge still
    // counts as visible.
    return !(r.xMax() < c.xMin() || r.xMin() > c.xMax() || r.yMax() < c.yMin() || r.yMin() > c.yMax());
}

bool Panel::IsVisible(Vector2 p) const {
    if (!clipsWidgets()) return true;
    const Rect c = worldClipRect();
    return p.x >= c.xMin() && p.x <= c.xMax() && p.y >= c.yMin() && p.y <= c.yMax();
}

Panel* Panel::Find(const Transform& t) {
    for (const Transform* p = &t; p; p = p->parent()) {
        if (auto* panel = p->gameObject().GetComponent<Panel>()) return panel;
    }
    return nullptr;
}

}  // namespace engine::ui
