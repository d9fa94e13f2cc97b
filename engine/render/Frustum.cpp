/*
 * Turns a clip matrix into six inward-facing planes and tests boxes and points against them,
 * rejecting at the first plane that has the shape wholly outside.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {

Frustum Frustum::FromMatrix(const Matrix4x4& clip) {
    const Vector4 r0 = clip.GetRow(0), r1 = clip.GetRow(1), r2 = clip.GetRow(2), r3 = clip.GetRow(3);
    // Inside means -w <= x <= w, so the left plane is w + x >= 0, row 3 plus row 0, and the right
    // is row 3 minus row 0.
    const Vector4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    Frustum f;
    for (int i = 0; i < 6; ++i) {
        Vector3 n = raw[i].xyz();
        float len = n.magnitude();
        if (len < 1e-12f) len = 1.0f;
        f.planes_[i] = {n / len, raw[i].w / len};
    }
    return f;
}

bool Frustum::TestBounds(const Bounds& b) const {
    for (const auto& p : planes_) {
        // The box's half-size along the normal: a centre at distance -2 with reach 3 still
        // crosses.
        float reach = std::fabs(p.normal.x) * b.extents.x + std::fabs(p.normal.y) * b.extents.y +
                      std::fabs(p.normal.z) * b.extents.z;
        if (p.SignedDistance(b.center) + reach < 0.0f) return false;
    }
    return true;
}

bool Frustum::Contains(Vector3 point) const {
    for (const auto& p : planes_) {
        if (p.SignedDistance(point) < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
