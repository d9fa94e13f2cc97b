/*
 * Computes a canvas element's world rectangle from its anchors, pivot, position and size delta.
 * WorldRect() asks sources() which rectangle it hangs from, then recurses upwards until it meets a
 * canvas or a plain parent. The components found are cached against UiSystem's structure epoch,
 * while the rectangle itself is worked out on each call. Each setter calls UiSystem::BumpRects(),
 * even when the value stays the same.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

RectTransform::RectTransform() {
    UiSystem::Install();
    UiSystem::BumpStructure();
}

RectTransform::~RectTransform() {
    UiSystem::BumpStructure();
}

void RectTransform::setAnchorMin(Vector2 v) {
    anchorMin_ = v;
    UiSystem::BumpRects();
}
void RectTransform::setAnchorMax(Vector2 v) {
    anchorMax_ = v;
    UiSystem::BumpRects();
}
void RectTransform::setAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    UiSystem::BumpRects();
}
void RectTransform::setPivot(Vector2 v) {
    pivot_ = v;
    UiSystem::BumpRects();
}
void RectTransform::setAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    UiSystem::BumpRects();
}
void RectTransform::setSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    UiSystem::BumpRects();
}
void RectTransform::Stretch() {
    anchorMin_ = Vector2::zero;
    anchorMax_ = Vector2::one;
    anchoredPosition_ = Vector2::zero;
    sizeDelta_ = Vector2::zero;
    UiSystem::BumpRects();
}

const RectTransform::Sources& RectTransform::sources() const {
    const uint64_t structure = UiSystem::structureEpoch();
    const Transform* parent = transform().parent();
    Sources& c = sources_;
    // A component freed since bumps the epoch; one marked dead but not yet freed is looked up again too.
    const bool stale = c.structure != structure || c.parent != parent || (c.self && !c.self->IsAlive()) ||
                       (c.parentRect && !c.parentRect->IsAlive()) ||
                       (c.parentCanvas && !c.parentCanvas->IsAlive());
    if (stale) {
        // Missing components are cached as null too, so a failed lookup is not repeated until the
        // entry goes stale.
        c = Sources{structure, parent, GetComponent<Canvas>(), nullptr, nullptr};
        if (parent) {
            c.parentRect = parent->gameObject().GetComponent<RectTransform>();
            // A rect transform on the parent takes precedence; if that object also has a canvas,
            // the parent's own WorldRect() returns the canvas's rectangle anyway.
            if (!c.parentRect) c.parentCanvas = parent->gameObject().GetComponent<Canvas>();
        }
    }
    return c;
}

Rect RectTransform::WorldRect() const {
    const Sources& c = sources();
    // A canvas on this object decides alone: anchors, pivot and size delta are ignored.
    if (c.self) return c.self->WorldRect();
    // Starts as a rectangle of no size at the parent's position, or at the origin without a
    // parent. If it stays so, the anchors have no effect, as any fraction of zero is zero.
    Rect parentRect(c.parent ? c.parent->position().xy() : Vector2::zero, Vector2::zero);
    if (c.parentRect) {
        parentRect = c.parentRect->WorldRect();
    } else if (c.parentCanvas) {
        parentRect = c.parentCanvas->WorldRect();
    }
    const Vector2 lo = parentRect.min() + Vector2::Scale(anchorMin_, parentRect.size());
    const Vector2 hi = parentRect.min() + Vector2::Scale(anchorMax_, parentRect.size());
    // A negative size delta insets the element from its anchors; the clamp stops it at zero size.
    const Vector2 size = Vector2::Max(hi - lo + sizeDelta_, Vector2::zero);
    const Vector2 at = lo + Vector2::Scale(hi - lo, pivot_) + anchoredPosition_;
    // Along one axis, with a parent from 0 to 200, anchors 0.25 and 0.75, size delta 20, pivot 0.5
    // and position 10: lo is 50, hi 150, size 120 and the pivot sits at 110, so the element spans
    // 50 to 170.
    return Rect(at - Vector2::Scale(pivot_, size), size);
}

Vector3 RectTransform::worldCenter() const {
    return Vector3(WorldRect().center(), transform().position().z);
}

}  // namespace engine::ui
