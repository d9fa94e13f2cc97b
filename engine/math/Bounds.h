/*
 * Box arithmetic that derives the corners from the stored fields on each call; Encapsulate works
 * on corners and converts back through SetMinMax.
 */
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box in world space, as centre and half sizes. Closed: touching boxes intersect.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    Bounds(Vector3 boundsCenter, Vector3 size) : center(boundsCenter), extents(size * 0.5f) {}

    static Bounds FromMinMax(Vector3 min, Vector3 max) {
        Bounds b;
        b.SetMinMax(min, max);
        return b;
    }

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 min, Vector3 max) {
        // Extents come first because the centre is computed from them: min 2 and max 6 give
        // extents 2, then centre 4. The corners are not sorted, so min above max gives negative
        // extents.
        extents = (max - min) * 0.5f;
        center = min + extents;
    }
    void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
    void Encapsulate(const Bounds& other) {
        SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
    }
    // The amount is added to the full size, half on each side: a size of 4 expanded by 2 becomes
    // 6.
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }

    bool Contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    bool Intersects(const Bounds& o) const {
        Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z && b0.z <= a1.z;
    }
    // Clamps p per axis, so a point inside the box is its own closest point.
    Vector3 ClosestPoint(Vector3 p) const { return Vector3::Max(min(), Vector3::Min(max(), p)); }
};

}  // namespace engine
