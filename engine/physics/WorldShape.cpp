/*
 * Builds boxes and spheres in world space and answers geometric questions about them: bounds,
 * reach, nearest point, ray entry and overlap. The factories that take a transform reduce to
 * OrientedBox and Ball, which store sizes without sign, as the queries need. Overlap picks the
 * cheapest test for the two kinds and falls back to the full separating axis test only when a box
 * is turned. That test has an SSE and a scalar form, chosen at compile time, so a change to one
 * must be made in the other.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr float kAlignedTolerance = 1e-6f;

// For a unit quaternion, x, y and z are the axis times the sine of half the angle, so all three
// near zero means no turn. w needs no check: 1 and -1 stand for the same rotation.
bool IsIdentity(const Quaternion& q) {
    return std::fabs(q.x) < kAlignedTolerance && std::fabs(q.y) < kAlignedTolerance &&
           std::fabs(q.z) < kAlignedTolerance;
}

float AbsMax(Vector3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

#if defined(__SSE__)
// The same tests, four lanes at a time (lane 3 is padding). Each lane does the scalar code's own multiplies
// and adds in its order, so the answer is the same bit for bit; only the early exits are gone.
bool BoxBox(const WorldShape& a, const WorldShape& b) {
    constexpr float kEps = 1e-6f;
    const __m128 eps = _mm_set1_ps(kEps);
    // -0.0f has only its sign bit set, so the and-not in abs clears the sign and keeps the rest,
    // as fabs does.
    const __m128 signMask = _mm_set1_ps(-0.0f);
    auto abs = [signMask](__m128 v) { return _mm_andnot_ps(signMask, v); };
    auto splat = [](float f) { return _mm_set1_ps(f); };
    // Columns of b's axes (lane j: b.axis[j]) and of a's axes (lane i: a.axis[i]).
    const __m128 bx = _mm_setr_ps(b.axis[0].x, b.axis[1].x, b.axis[2].x, 0.0f);
    const __m128 by = _mm_setr_ps(b.axis[0].y, b.axis[1].y, b.axis[2].y, 0.0f);
    const __m128 bz = _mm_setr_ps(b.axis[0].z, b.axis[1].z, b.axis[2].z, 0.0f);
    const __m128 ax = _mm_setr_ps(a.axis[0].x, a.axis[1].x, a.axis[2].x, 0.0f);
    const __m128 ay = _mm_setr_ps(a.axis[0].y, a.axis[1].y, a.axis[2].y, 0.0f);
    const __m128 az = _mm_setr_ps(a.axis[0].z, a.axis[1].z, a.axis[2].z, 0.0f);
    // row[i], lane j: R[i][j] = dot(a.axis[i], b.axis[j]); col[j], lane i: the same R[i][j].
    __m128 row[3], absRow[3], absCol[3];
    for (int i = 0; i < 3; ++i) {
        row[i] =
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(splat(a.axis[i].x), bx), _mm_mul_ps(splat(a.axis[i].y), by)),
                       _mm_mul_ps(splat(a.axis[i].z), bz));
        absRow[i] = _mm_add_ps(abs(row[i]), eps);
    }
    // The same matrix by columns: a's face test sums over b's axes, so with a's axis in the lane
    // its three tests fit in one compare.
    for (int j = 0; j < 3; ++j) {
        const __m128 col =
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(ax, splat(b.axis[j].x)), _mm_mul_ps(ay, splat(b.axis[j].y))),
                       _mm_mul_ps(az, splat(b.axis[j].z)));
        absCol[j] = _mm_add_ps(abs(col), eps);
    }
    // t is the offset between the centres expressed in a's frame; the later tests work from it and
    // R, without going back to world space.
    const Vector3 d = b.center - a.center;
    const float t[3] = {Vector3::Dot(d, a.axis[0]), Vector3::Dot(d, a.axis[1]), Vector3::Dot(d, a.axis[2])};
    const float ea[3] = {a.extents.x, a.extents.y, a.extents.z};
    const float eb[3] = {b.extents.x, b.extents.y, b.extents.z};
    const __m128 tv = _mm_setr_ps(t[0], t[1], t[2], 0.0f);
    const __m128 eav = _mm_setr_ps(ea[0], ea[1], ea[2], 0.0f);
    const __m128 ebv = _mm_setr_ps(eb[0], eb[1], eb[2], 0.0f);

    // a's faces (lane i).
    __m128 apart =
        _mm_cmpgt_ps(abs(tv), _mm_add_ps(eav, _mm_add_ps(_mm_add_ps(_mm_mul_ps(splat(eb[0]), absCol[0]),
                                                                    _mm_mul_ps(splat(eb[1]), absCol[1])),
                                                         _mm_mul_ps(splat(eb[2]), absCol[2]))));
    // b's faces (lane j).
    const __m128 ra =
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(splat(ea[0]), absRow[0]), _mm_mul_ps(splat(ea[1]), absRow[1])),
                   _mm_mul_ps(splat(ea[2]), absRow[2]));
    // The centre offset along b's axes, found by turning t with R.
    const __m128 tj = _mm_add_ps(_mm_add_ps(_mm_mul_ps(splat(t[0]), row[0]), _mm_mul_ps(splat(t[1]), row[1])),
                                 _mm_mul_ps(splat(t[2]), row[2]));
    apart = _mm_or_ps(apart, _mm_cmpgt_ps(abs(tj), _mm_add_ps(ra, ebv)));
    // Edge pairs (a's axis i, lane j: b's axis j).
    const __m128 eb1 = _mm_setr_ps(eb[1], eb[2], eb[0], 0.0f);  // lane j: eb[j + 1]
    const __m128 eb2 = _mm_setr_ps(eb[2], eb[0], eb[1], 0.0f);  // lane j: eb[j + 2]
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        const __m128 edgeA =
            _mm_add_ps(_mm_mul_ps(splat(ea[i1]), absRow[i2]), _mm_mul_ps(splat(ea[i2]), absRow[i1]));
        // The shuffle rotates the first three lanes and leaves the padding: (r0, r1, r2, pad)
        // becomes (r1, r2, r0, pad). The next one gives (r2, r0, r1, pad).
        const __m128 next1 = _mm_shuffle_ps(absRow[i], absRow[i], _MM_SHUFFLE(3, 0, 2, 1));  // AbsR[i][j + 1]
        const __m128 next2 = _mm_shuffle_ps(absRow[i], absRow[i], _MM_SHUFFLE(3, 1, 0, 2));  // AbsR[i][j + 2]
        const __m128 edgeB = _mm_add_ps(_mm_mul_ps(eb1, next2), _mm_mul_ps(eb2, next1));
        const __m128 tl =
            abs(_mm_sub_ps(_mm_mul_ps(splat(t[i2]), row[i1]), _mm_mul_ps(splat(t[i1]), row[i2])));
        apart = _mm_or_ps(apart, _mm_cmpgt_ps(tl, _mm_add_ps(edgeA, edgeB)));
    }
    // One separating axis in one of the tests is enough to part the boxes. The mask drops the
    // padding lane, so a result such as binary 010 means that lane 1 found a gap.
    return (_mm_movemask_ps(apart) & 0x7) == 0;
}
#else
bool BoxBox(const WorldShape& a, const WorldShape& b) {
    // Separating axis test (Gottschalk): rotation of b in a's frame, with an epsilon on |R| so that parallel
    // edges, whose cross products vanish, do not report a false separation.
    constexpr float kEps = 1e-6f;
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Vector3::Dot(a.axis[i], b.axis[j]);
            AbsR[i][j] = std::fabs(R[i][j]) + kEps;
        }
    }
    Vector3 d = b.center - a.center;
    float t[3] = {Vector3::Dot(d, a.axis[0]), Vector3::Dot(d, a.axis[1]), Vector3::Dot(d, a.axis[2])};
    const float ea[3] = {a.extents.x, a.extents.y, a.extents.z};
    const float eb[3] = {b.extents.x, b.extents.y, b.extents.z};

    // a's face normals: rb is b's half size projected on the axis. For aligned cubes with half
    // size 0.5 and centres 1.2 apart, 1.2 exceeds 0.5 + 0.5, so they are separate.
    for (int i = 0; i < 3; ++i) {
        float rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    // b's face normals, with a's box projected this time.
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j];
        float tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::fabs(tj) > ra + eb[j]) return false;
    }
    // Cross products of a's axis i and b's axis j. Such an axis is perpendicular to both edges, so
    // only the other two extents of each box contribute.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
            float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
            float tl = std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]);
            if (tl > ra + rb) return false;
        }
    }
    return true;
}
#endif

}  // namespace

WorldShape WorldShape::OrientedBox(Vector3 center, Vector3 halfExtents, Quaternion rotation) {
    WorldShape s;
    s.kind = Kind::Box;
    s.center = center;
    // A mirroring scale gives negative half sizes: size 2 at scale -1 yields -1, stored as 1.
    // ClosestPoint clamps to [-e, e] and needs e to be non-negative.
    s.extents = Vector3(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z));
    s.rotation = rotation;
    s.axisAligned = IsIdentity(rotation);
    // An aligned box keeps the default world axes, so the queries can read axis in both cases.
    if (!s.axisAligned) {
        s.axis[0] = rotation * Vector3::right;
        s.axis[1] = rotation * Vector3::up;
        s.axis[2] = rotation * Vector3::forward;
    }
    return s;
}

WorldShape WorldShape::Ball(Vector3 center, float radius) {
    WorldShape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = std::fabs(radius);
    return s;
}

WorldShape WorldShape::Box(const Transform& t, Vector3 localCenter, Vector3 size) {
    Vector3 scale = t.lossyScale();
    // The local origin maps to the transform's position, so a zero centre can skip the full point
    // transform.
    Vector3 center = localCenter == Vector3::zero ? t.position() : t.TransformPoint(localCenter);
    return OrientedBox(center, Vector3::Scale(size, scale) * 0.5f, t.rotation());
}

WorldShape WorldShape::Sphere(const Transform& t, Vector3 localCenter, float radius) {
    Vector3 center = localCenter == Vector3::zero ? t.position() : t.TransformPoint(localCenter);
    // Radius 0.5 under scale (1, -3, 2) becomes 1.5.
    return Ball(center, radius * AbsMax(t.lossyScale()));
}

Bounds WorldShape::bounds() const {
    Bounds b;
    b.center = center;
    if (kind == Kind::Sphere) {
        b.extents = Vector3(radius, radius, radius);
    } else if (axisAligned) {
        b.extents = extents;
    } else {
        // Each world half size is the box's reach along that world axis.
        for (int k = 0; k < 3; ++k) {
            // For half sizes (2, 1, 1) turned 45 degrees about z, the x reach is about 0.707 * 2 +
            // 0.707 * 1 = 2.12.
            b.extents[k] = std::fabs(axis[0][k]) * extents.x + std::fabs(axis[1][k]) * extents.y +
                           std::fabs(axis[2][k]) * extents.z;
        }
    }
    return b;
}

// n need not be a unit vector; the result grows with its length.
float WorldShape::Reach(Vector3 n) const {
    if (kind == Kind::Sphere) return radius * n.magnitude();
    return std::fabs(Vector3::Dot(n, axis[0])) * extents.x + std::fabs(Vector3::Dot(n, axis[1])) * extents.y +
           std::fabs(Vector3::Dot(n, axis[2])) * extents.z;
}

Vector3 WorldShape::ClosestPoint(Vector3 p) const {
    if (kind == Kind::Sphere) {
        Vector3 d = p - center;
        float len2 = d.sqrMagnitude();
        if (len2 <= radius * radius) return p;
        // The point lies outside here, so len2 is above radius squared and the division cannot be
        // by zero.
        return center + d * (radius / std::sqrt(len2));
    }
    Vector3 d = p - center;
    Vector3 q = center;
    const float e[3] = {extents.x, extents.y, extents.z};
    for (int i = 0; i < 3; ++i) {
        // Limits the offset along each box axis on its own: for half sizes of 1, an offset of (3,
        // 0.2, 0) becomes (1, 0.2, 0).
        float dist = std::clamp(Vector3::Dot(d, axis[i]), -e[i], e[i]);
        q += axis[i] * dist;
    }
    return q;
}

// distance and normal are written only on a hit. The sphere branch leaves out the squared length
// of the direction, so it relies on a unit direction.
bool WorldShape::Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    if (kind == Kind::Sphere) {
        Vector3 m = ray.origin - center;
        float b = Vector3::Dot(m, ray.direction);
        // b and c belong to t * t + 2 * b * t + c = 0, whose smaller root is the entry. From 5
        // units away, straight at a sphere of radius 1: b = -5, c = 24, disc = 1 and t = 4.
        float c = m.sqrMagnitude() - radius * radius;
        if (c <= 0.0f) return false;  // starts inside
        if (b > 0.0f) return false;   // outside and pointing away
        float disc = b * b - c;
        if (disc < 0.0f) return false;
        float t = -b - std::sqrt(disc);
        if (t < 0.0f) t = 0.0f;
        if (t > maxDistance) return false;
        distance = t;
        normal = (ray.GetPoint(t) - center).normalized();
        return true;
    }
    // Slabs in the box's frame; the entering slab gives the normal.
    Vector3 rel = ray.origin - center;
    // The ray is inside the box while it is inside all three slabs, so the range [tmin, tmax]
    // shrinks with each axis.
    float tmin = -Mathf::Infinity, tmax = Mathf::Infinity;
    int enterAxis = -1;
    float enterSign = 0.0f;
    const float e[3] = {extents.x, extents.y, extents.z};
    for (int i = 0; i < 3; ++i) {
        float o = Vector3::Dot(rel, axis[i]);
        float dir = Vector3::Dot(ray.direction, axis[i]);
        // Parallel to this slab, the ray stays inside or outside it for its whole length, and
        // dividing by dir would be meaningless.
        if (std::fabs(dir) < 1e-12f) {
            if (o < -e[i] || o > e[i]) return false;
            continue;
        }
        // With o = -5, dir = 1 and half size 1, the faces are crossed at 4 and 6. A negative dir
        // meets the positive face first, hence the swap and the other sign.
        float t1 = (-e[i] - o) / dir;
        float t2 = (e[i] - o) / dir;
        float sign = -1.0f;  // entering through the negative face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > tmin) {
            tmin = t1;
            enterAxis = i;
            enterSign = sign;
        }
        tmax = std::min(tmax, t2);
        // The ray leaves one slab before it enters another, so it passes the box by.
        if (tmin > tmax) return false;
    }
    if (enterAxis < 0 || tmin < 0.0f || tmin > maxDistance) return false;  // inside, behind or too far
    distance = tmin;
    normal = axis[enterAxis] * enterSign;
    return true;
}

bool WorldShape::Overlap(const WorldShape& a, const WorldShape& b) {
    if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) {
        float r = a.radius + b.radius;
        return (a.center - b.center).sqrMagnitude() <= r * r;
    }
    if (a.kind == Kind::Sphere || b.kind == Kind::Sphere) {
        const WorldShape& sphere = a.kind == Kind::Sphere ? a : b;
        const WorldShape& box = a.kind == Kind::Sphere ? b : a;
        // A sphere centre inside the box is its own nearest point, which gives distance zero and
        // an overlap.
        return (box.ClosestPoint(sphere.center) - sphere.center).sqrMagnitude() <=
               sphere.radius * sphere.radius;
    }
    if (a.axisAligned && b.axisAligned) {
        Vector3 d = b.center - a.center;
        return std::fabs(d.x) <= a.extents.x + b.extents.x && std::fabs(d.y) <= a.extents.y + b.extents.y &&
               std::fabs(d.z) <= a.extents.z + b.extents.z;
    }
    return BoxBox(a, b);
}

}  // namespace engine
