/*
 * Computes boxes around the widgets of a subtree by walking it depth first and feeding each
 * accepted widget's world corners to an accumulator. The two public methods differ in the space
 * the corners are gathered in.
 */
#include "engine/ui/WidgetBounds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
namespace {

// Starts inside out, so the first point sets both ends. Until any is true, lo and hi are not a
// usable box.
struct Accumulator {
    Vector3 lo = Vector3::positiveInfinity;
    Vector3 hi = Vector3::negativeInfinity;
    bool any = false;
    void Add(Vector3 p) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
        any = true;
    }
};

// Recursive walk rather than GetComponentsInChildren: scroll views ask every frame while they move.
template <typename F>
void Visit(const Transform& t, bool includeInactive, bool self, F& fn) {
    // An inactive object ends the walk for its whole branch. Only activeSelf is tested here, so
    // callers check once that the objects above the start are active. A false self skips just the
    // starting object's widget, as children are visited with true.
    const GameObject& go = t.gameObject();
    if (!go.IsAlive()) return;
    if (!includeInactive && !go.activeSelf()) return;
    if (self) {
        if (auto* w = go.GetComponent<Widget>(); w && (includeInactive || (w->isActive() && w->enabled())))
            fn(*w);
    }
    for (const Transform* child : t.children())
        Visit(*child, includeInactive, true, fn);
}

}  // namespace

Bounds WidgetBounds::CalculateAbsoluteBounds(const Transform& content, bool includeInactive) {
    Accumulator acc;
    auto add = [&](const Widget& w) {
        for (const Vector3& c : w.worldCorners())
            acc.Add(c);
    };
    if (!includeInactive && !content.gameObject().activeInHierarchy())
        return Bounds(content.position(), Vector3::zero);
    Visit(content, includeInactive, true, add);
    if (!acc.any) return Bounds(content.position(), Vector3::zero);
    return Bounds::FromMinMax(acc.lo, acc.hi);
}

Bounds WidgetBounds::CalculateRelativeBounds(const Transform& relativeTo, const Transform& content,
                                             bool includeInactive, bool includeSelf) {
    Accumulator acc;
    const Matrix4x4 toLocal = relativeTo.worldToLocalMatrix();
    auto add = [&](const Widget& w) {
        // Corners are converted one by one, so the box fits the widgets in relativeTo's axes even
        // when it is rotated.
        for (const Vector3& c : w.worldCorners())
            acc.Add(toLocal.MultiplyPoint3x4(c));
    };
    if (includeInactive || content.gameObject().activeInHierarchy())
        Visit(content, includeInactive, includeSelf, add);
    if (!acc.any) return Bounds(toLocal.MultiplyPoint3x4(content.position()), Vector3::zero);
    return Bounds::FromMinMax(acc.lo, acc.hi);
}

}  // namespace engine::ui
