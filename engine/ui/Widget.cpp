/*
 * Keeps a widget's size, pivot and activity, and turns its anchors into a size and a local
 * position. Setters and OnEnable mark anchors pending, and an anchor pass first brings anchored
 * target widgets up to date, then compares a key of versions and offsets with the last one and
 * recomputes only on a difference. Size and pivot changes bump geometryVersion_, which together
 * with the transform's version tells both the anchor key and the world corner cache when they are
 * stale.
 */
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {
// The tolerance keeps float noise from counting as a move, which would bump versions and make
// dependents recompute.
bool Differs(float a, float b) {
    return std::fabs(a - b) > 1e-4f;
}
}  // namespace

Widget::Widget() {
    UiSystem::Install();
    UiSystem::Register(this);
}

Widget::~Widget() {
    UiSystem::Unregister(this);
}

// Pending forces a recompute even if the anchor key still matches, and it is what lets a widget in
// OnEnable mode catch up when it is enabled again.
void Widget::OnEnable() {
    active_ = true;
    anchorsPending_ = true;
    if (isAnchored()) UpdateAnchors();
}

void Widget::OnDisable() {
    active_ = false;
}

void Widget::setWidth(float w) {
    // Clamped before the comparison, so setting -5 on a widget of width zero changes nothing and
    // bumps no version.
    w = std::max(0.0f, w);
    if (w == width_) return;
    width_ = w;
    MarkGeometryChanged();
}

void Widget::setHeight(float h) {
    h = std::max(0.0f, h);
    if (h == height_) return;
    height_ = h;
    MarkGeometryChanged();
}

void Widget::setSize(float w, float h) {
    setWidth(w);
    setHeight(h);
}

void Widget::setPivotOffset(Vector2 offset) {
    if (offset == pivotOffset_) return;
    pivotOffset_ = offset;
    MarkGeometryChanged();
}

void Widget::setAlpha(float a) {
    color_.a = std::clamp(a, 0.0f, 1.0f);
}

float Widget::finalAlpha() const {
    return UiSystem::ContextOf(gameObject()).alpha;
}

bool Widget::isVisible() const {
    return active_ && enabled() && UiSystem::IsShown(gameObject());
}

// Offsets are added on all four sides, so an inset needs negative right and top values: 10, 10,
// -10, -10 leaves a 10 unit margin inside the target. An inactive widget only stores the anchors
// and applies them in OnEnable.
void Widget::SetAnchor(Transform* target, float left, float bottom, float right, float top) {
    leftAnchor.Set(target, 0.0f, left);
    rightAnchor.Set(target, 1.0f, right);
    bottomAnchor.Set(target, 0.0f, bottom);
    topAnchor.Set(target, 1.0f, top);
    anchorsPending_ = true;
    if (active_) UpdateAnchors();
}

// The bottom and top anchors stay as they were.
void Widget::SetHorizontalAnchor(Transform* target, float left, float right) {
    leftAnchor.Set(target, 0.0f, left);
    rightAnchor.Set(target, 1.0f, right);
    anchorsPending_ = true;
    if (active_) UpdateAnchors();
}

void Widget::SetVerticalAnchor(Transform* target, float bottom, float top) {
    bottomAnchor.Set(target, 0.0f, bottom);
    topAnchor.Set(target, 1.0f, top);
    anchorsPending_ = true;
    if (active_) UpdateAnchors();
}

// The widget keeps the size and position the anchors last gave it.
void Widget::ClearAnchors() {
    leftAnchor.Clear();
    rightAnchor.Clear();
    bottomAnchor.Clear();
    topAnchor.Clear();
}

// One counter serves all widgets. It starts handing out numbers at 1, so a new widget, whose
// anchorPass_ is 0, is never taken for done.
uint64_t Widget::NextAnchorPass() {
    static uint64_t pass = 0;
    return ++pass;
}

// Runs in three steps: update the targets, compare the key, then solve each axis in the parent's
// space. The pass number is shared by the whole recursion, so a target followed by several widgets
// is handled once in it.
void Widget::UpdateAnchors(uint64_t pass) {
    if (anchorPass_ == pass) return;  // done this pass, or an anchor cycle
    anchorPass_ = pass;
    const bool forced = anchorsPending_;
    anchorsPending_ = false;
    if (!isAnchored()) return;

    // This order (left, right, bottom, top) is also the index into anchorSources_, the key's
    // arrays and side(), so they must change together.
    const WidgetAnchor* anchors[4] = {&leftAnchor, &rightAnchor, &bottomAnchor, &topAnchor};
    const uint64_t structure = UiSystem::structureEpoch();
    for (size_t k = 0; k < 4; ++k) {
        const Transform* t = anchors[k]->target();
        AnchorSource& src = anchorSources_[k];
        if (!t) {
            src.target = nullptr;
            continue;
        }
        // The source holds a bare component pointer, so it is resolved again whenever UI
        // components came or went, not just when the target changes.
        if (src.target != t || src.structure != structure) {
            src.target = t;
            src.structure = structure;
            src.source = UiSystem::ResolveRectSource(*t);
        }
        // Targets that follow anchors themselves go first, so this widget sees where they end up.
        if (src.source.kind == UiSystem::RectSource::Kind::Widget) {
            auto* w = const_cast<Widget*>(static_cast<const Widget*>(src.source.component));
            // A target in OnEnable mode is left alone unless it still has an update pending.
            if (w != this && w->active_ && w->isAnchored() &&
                (w->anchorUpdate == AnchorUpdate::OnUpdate || w->anchorsPending_)) {
                w->UpdateAnchors(pass);
            }
        }
    }

    // The key is read only after the recursion above, so that moves just made by the targets show
    // up in their versions.
    Transform& self = transform();
    Transform* parent = self.parent();
    AnchorKey key;
    key.parent = parent ? parent->version() : 0;
    key.self = self.version();
    key.geometry = geometryVersion_;
    key.screenWidth = Screen::width();
    key.screenHeight = Screen::height();
    for (size_t k = 0; k < 4; ++k) {
        // A side without a target leaves its entries at zero.
        if (const Transform* t = anchorSources_[k].target) {
            key.target[k] = t->version();
            key.rect[k] = UiSystem::RectVersionOf(anchorSources_[k].source);
            key.offsets[2 * k] = anchors[k]->relative;
            key.offsets[2 * k + 1] = anchors[k]->absolute;
        }
    }
    if (!forced && anchorKeyValid_ && key == anchorKey_) return;

    const float z = self.position().z;
    // Each target's rectangle once, in the parent's space (usually all four sides share one target).
    const Matrix4x4 toParent = parent ? parent->worldToLocalMatrix() : Matrix4x4::identity;
    struct Seen {
        const Transform* target;
        Vector3 lo, hi;
    };
    Seen seen[4];
    int seenCount = 0;
    // Returns the parent-space coordinate that side k is held to. At most four different targets
    // exist, so seen cannot overflow. With a target spanning 0 to 200, relative 1 and absolute -10
    // give 190.
    auto side = [&](size_t k, bool horizontal) {
        const AnchorSource& src = anchorSources_[k];
        const Seen* s = nullptr;
        for (int i = 0; i < seenCount && !s; ++i) {
            if (seen[i].target == src.target) s = &seen[i];
        }
        if (!s) {
            const Rect r = UiSystem::WorldRectOf(*src.target, src.source);
            seen[seenCount] = {src.target, toParent.MultiplyPoint3x4(Vector3(r.xMin(), r.yMin(), z)),
                               toParent.MultiplyPoint3x4(Vector3(r.xMax(), r.yMax(), z))};
            s = &seen[seenCount++];
        }
        const WidgetAnchor& a = *anchors[k];
        return horizontal ? Mathf::LerpUnclamped(s->lo.x, s->hi.x, a.relative) + a.absolute
                          : Mathf::LerpUnclamped(s->lo.y, s->hi.y, a.relative) + a.absolute;
    };

    Vector3 pos = self.localPosition();
    const Vector3 scale = self.localScale();
    // A scale near zero is replaced by 1 because the stretch below divides by it.
    const float sx = std::fabs(scale.x) > 1e-6f ? scale.x : 1.0f;
    const float sy = std::fabs(scale.y) > 1e-6f ? scale.y : 1.0f;
    float w = width_, h = height_;
    const bool l = leftAnchor.isSet(), r = rightAnchor.isSet(), b = bottomAnchor.isSet(),
               t = topAnchor.isSet();
    // The distance between the sides is in parent units, while width is in the widget's own, hence
    // the division by scale. With sides at 10 and 190, scale 2 and pivot 0.5, the width is 90 and
    // x is 10 + 0.5 * 90 * 2 = 100. Sides that cross give width zero.
    if (l && r) {
        const float x0 = side(0, true), x1 = side(1, true);
        w = std::max(0.0f, (x1 - x0) / sx);
        pos.x = x0 + pivotOffset_.x * w * sx;
    } else if (l) {
        pos.x = side(0, true) + pivotOffset_.x * w * sx;
    } else if (r) {
        // Measured back from the right side: at 190 with width 100, scale 1 and pivot 0.5, x is
        // 140.
        pos.x = side(1, true) - (1.0f - pivotOffset_.x) * w * sx;
    }
    if (b && t) {
        const float y0 = side(2, false), y1 = side(3, false);
        h = std::max(0.0f, (y1 - y0) / sy);
        pos.y = y0 + pivotOffset_.y * h * sy;
    } else if (b) {
        pos.y = side(2, false) + pivotOffset_.y * h * sy;
    } else if (t) {
        pos.y = side(3, false) - (1.0f - pivotOffset_.y) * h * sy;
    }
    // Only real changes touch the transform: a move bumps its version and every cache keyed on it.
    if (Differs(w, width_) || Differs(h, height_)) setSize(w, h);
    const Vector3 old = self.localPosition();
    if (Differs(pos.x, old.x) || Differs(pos.y, old.y)) self.setLocalPosition(pos);
    // Taken again because the writes above bump these two versions. With the old values the next
    // pass would mistake this widget's own move for a new input.
    key.self = self.version();
    key.geometry = geometryVersion_;
    anchorKey_ = key;
    anchorKeyValid_ = true;
}

// A 100 by 40 widget with pivot (0, 1) spans x from 0 to 100 and y from -40 to 0.
std::array<Vector3, 4> Widget::localCorners() const {
    const float x0 = -pivotOffset_.x * width_, y0 = -pivotOffset_.y * height_;
    const float x1 = x0 + width_, y1 = y0 + height_;
    return {Vector3(x0, y0, 0.0f), Vector3(x0, y1, 0.0f), Vector3(x1, y1, 0.0f), Vector3(x1, y0, 0.0f)};
}

void Widget::RefreshWorldCache() const {
    const Transform& t = transform();
    const uint64_t v = t.version();
    if (v == cachedTransformVersion_ && geometryVersion_ == cachedGeometryVersion_) return;
    cachedTransformVersion_ = v;
    cachedGeometryVersion_ = geometryVersion_;
    const auto local = localCorners();
    const Matrix4x4 m = t.localToWorldMatrix();
    // All four corners are compared, since rotation or a negative scale can make any of them the
    // lowest or the highest.
    float xMin = Mathf::Infinity, yMin = Mathf::Infinity, xMax = Mathf::NegativeInfinity,
          yMax = Mathf::NegativeInfinity;
    for (size_t i = 0; i < 4; ++i) {
        const Vector3 p = m.MultiplyPoint3x4(local[i]);
        worldCorners_[i] = p;
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
    worldRect_ = Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

// The reference points into the cache, so its contents change with a later refresh.
const std::array<Vector3, 4>& Widget::worldCorners() const {
    RefreshWorldCache();
    return worldCorners_;
}

const Rect& Widget::worldRect() const {
    RefreshWorldCache();
    return worldRect_;
}

Vector3 Widget::localCenter() const {
    return Vector3((0.5f - pivotOffset_.x) * width_, (0.5f - pivotOffset_.y) * height_, 0.0f);
}

// The midpoint of two opposite corners stays the centre under rotation and scale.
Vector3 Widget::worldCenter() const {
    const auto& c = worldCorners();
    return (c[0] + c[2]) * 0.5f;
}

}  // namespace engine::ui
