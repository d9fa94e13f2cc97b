/*
 * Works out where a tap box lies in the world and tests points against it. The geometry is lazy:
 * setters only bump version_, and the accessors go through shape(), where Refresh compares version
 * numbers and rebuilds the corners, bounds and root only when one differs. Construction and
 * destruction bump the UI structure epoch, while enabling and disabling move the area in and out
 * of UiSystem's active set.
 */
#include "engine/ui/TapArea.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

TapArea::TapArea() {
    UiSystem::Install();
    UiSystem::BumpStructure();
}

TapArea::~TapArea() {
    // For an area that was disabled earlier this is a second Deactivate, so that call has to
    // accept an area that is already inactive.
    UiSystem::Deactivate(this);
    UiSystem::BumpStructure();
}

void TapArea::OnEnable() {
    UiSystem::Activate(this);
}

void TapArea::OnDisable() {
    UiSystem::Deactivate(this);
}

void TapArea::setMatchWidget(bool v) {
    matchWidget_ = v;
    ++version_;
}

void TapArea::setSize(Vector2 s) {
    // A negative size would swap the corners, which are promised in the order bottom-left,
    // top-left, top-right, bottom-right.
    size_ = Vector2::Max(s, Vector2::zero);
    ++version_;
}

void TapArea::setCenter(Vector2 c) {
    center_ = c;
    ++version_;
}

// Const because it only writes the mutable caches. The references handed out by shape() point into
// shape_, so a later refresh changes what they show.
void TapArea::Refresh() const {
    if (!transform_) transform_ = &transform();
    const Transform& t = *transform_;
    const uint64_t structure = UiSystem::structureEpoch();
    // The cached widget pointer may dangle after a structure change, so it is looked up again
    // before anything below reads it.
    if (structure != cachedStructure_) {
        cachedStructure_ = structure;
        widget_ = GetComponent<Widget>();
        usesRect_ = !widget_ && GetComponent<RectTransform>() != nullptr;
        shape_.root = UiSystem::FindUiRoot(t);
        cachedTransformVersion_ = UINT64_MAX;  // redo the geometry
    }
    const Widget* w = matchWidget_ ? widget_ : nullptr;
    const bool rect = matchWidget_ && !w && usesRect_;
    // Sources that are not in use count as version 0, so changes to an ignored widget or rect do
    // not trigger a rebuild.
    const uint64_t tv = t.version();
    const uint64_t wv = w ? w->geometryVersion() : 0;
    const uint64_t rv = rect ? UiSystem::rectEpoch() : 0;
    if (tv == cachedTransformVersion_ && version_ == cachedOwnVersion_ && wv == cachedWidgetVersion_ &&
        rv == cachedRects_) {
        return;
    }
    // A reparenting bumps the transform's version too: check the root is still above.
    if (tv != cachedTransformVersion_ && (!shape_.root || !t.IsChildOf(*shape_.root))) {
        shape_.root = UiSystem::FindUiRoot(t);
    }
    cachedTransformVersion_ = tv;
    cachedOwnVersion_ = version_;
    cachedWidgetVersion_ = wv;
    cachedRects_ = rv;

    if (w) {
        shape_.corners = w->worldCorners();
    } else if (rect) {
        const Rect r = GetComponent<RectTransform>()->WorldRect();
        const float z = t.position().z;
        shape_.corners = {Vector3(r.xMin(), r.yMin(), z), Vector3(r.xMin(), r.yMax(), z),
                          Vector3(r.xMax(), r.yMax(), z), Vector3(r.xMax(), r.yMin(), z)};
    } else {
        // A size of 100 by 100 around center (10, 0) spans -40 to 60 in x and -50 to 50 in y,
        // before the object's matrix places it.
        const Vector2 h = size_ * 0.5f;
        const Matrix4x4 m = t.localToWorldMatrix();
        shape_.corners = {m.MultiplyPoint3x4(Vector3(center_.x - h.x, center_.y - h.y, 0.0f)),
                          m.MultiplyPoint3x4(Vector3(center_.x - h.x, center_.y + h.y, 0.0f)),
                          m.MultiplyPoint3x4(Vector3(center_.x + h.x, center_.y + h.y, 0.0f)),
                          m.MultiplyPoint3x4(Vector3(center_.x + h.x, center_.y - h.y, 0.0f))};
    }
    float xMin = shape_.corners[0].x, xMax = xMin, yMin = shape_.corners[0].y, yMax = yMin;
    for (const auto& c : shape_.corners) {
        xMin = std::min(xMin, c.x);
        xMax = std::max(xMax, c.x);
        yMin = std::min(yMin, c.y);
        yMax = std::max(yMax, c.y);
    }
    shape_.bounds = Rect::MinMaxRect(xMin, yMin, xMax, yMax);
    constexpr float kEps = 1e-4f;
    // The left edge must be vertical and the bottom edge horizontal. A box turned by a quarter
    // fails this and takes the slower edge test in Contains, which gives the right answer for it
    // too.
    shape_.axisAligned = std::fabs(shape_.corners[0].x - shape_.corners[1].x) < kEps &&
                         std::fabs(shape_.corners[0].y - shape_.corners[3].y) < kEps;
}

const TapArea::Shape& TapArea::shape() const {
    Refresh();
    return shape_;
}

const std::array<Vector3, 4>& TapArea::worldCorners() const {
    return shape().corners;
}

const Rect& TapArea::worldBounds() const {
    return shape().bounds;
}

Vector3 TapArea::worldCenter() const {
    // Opposite corners, so their midpoint is the centre however the box is turned.
    const Shape& s = shape();
    return (s.corners[0] + s.corners[2]) * 0.5f;
}

Transform* TapArea::uiRoot() const {
    return shape().root;
}

bool TapArea::Contains(Vector2 p) const {
    return shape().Contains(p);
}

bool TapArea::Shape::Contains(Vector2 p) const {
    // Cheap rejection first; for an axis-aligned box the bounds are the box itself, so this test
    // is the whole answer. Points on the border count as inside.
    if (p.x < bounds.xMin() || p.x > bounds.xMax() || p.y < bounds.yMin() || p.y > bounds.yMax())
        return false;
    if (axisAligned) return true;
    // A turned box: the point is on the same side of all four edges.
    float sign = 0.0f;
    for (size_t i = 0; i < 4; ++i) {
        const Vector2 a = corners[i].xy(), b = corners[(i + 1) % 4].xy();
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // A point practically on an edge's line has no side there; the other edges decide.
        if (std::fabs(cross) < 1e-6f) continue;
        // The first edge with a clear side sets the sign to match, so either winding works,
        // including a box mirrored by a negative scale.
        if (sign == 0.0f) {
            sign = cross;
        } else if ((cross > 0.0f) != (sign > 0.0f)) {
            return false;
        }
    }
    return true;
}

int TapArea::hitDepth() const {
    if (auto* w = GetComponent<Widget>()) return w->depth();
    int best = 0;
    // Tells "no widget yet" apart from depth 0, so negative depths survive: widgets at -5 and -3
    // give -3, not 0.
    bool any = false;
    engine::detail::VisitHierarchy(gameObject(), false, [&](GameObject& go) {
        if (auto* w = go.GetComponent<Widget>(); w && w->isActive()) {
            best = any ? std::max(best, w->depth()) : w->depth();
            any = true;
        }
        return true;
    });
    return best;
}

}  // namespace engine::ui
