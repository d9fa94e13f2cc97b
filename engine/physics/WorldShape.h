#pragma once

#include <cstdint>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

// A collider's shape placed in the world: an oriented box or a sphere. The broad phase, the trigger tests,
// the plane contact and the queries all work on this, so a collider's transform is read once per move.
struct WorldShape {
    enum class Kind : uint8_t { Box, Sphere };

    Kind kind = Kind::Box;
    // A box whose axes are the world axes: its bounds are the box itself and box-box needs no axis tests.
    bool axisAligned = true;
    Vector3 center;
    Quaternion rotation;                                                // of the box
    Vector3 axis[3] = {Vector3::right, Vector3::up, Vector3::forward};  // unit axes of the box
    Vector3 extents;      // half sizes of the box along its axes
    float radius = 0.0f;  // of the sphere

    // Scale and rotation of the transform apply: a box takes the lossy scale per axis, a sphere its largest
    // component (as a sphere must stay a sphere).
    static WorldShape Box(const Transform& t, Vector3 localCenter, Vector3 size);
    static WorldShape Sphere(const Transform& t, Vector3 localCenter, float radius);
    static WorldShape OrientedBox(Vector3 center, Vector3 halfExtents, Quaternion rotation);
    static WorldShape Ball(Vector3 center, float radius);

    Bounds bounds() const;
    // Largest dot(n, x - center) over the shape: how far it reaches along n.
    float Reach(Vector3 n) const;
    // The point of the shape nearest p; p itself when inside.
    Vector3 ClosestPoint(Vector3 p) const;
    // Entry into the shape at distance in [0, maxDistance]. A ray starting inside does not hit, so that a
    // cast from within an object finds what lies beyond it.
    bool Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const;

    // Closed test: touching shapes overlap. Box-box is the separating axis test on the 15 axes of two boxes.
    static bool Overlap(const WorldShape& a, const WorldShape& b);
};

}  // namespace engine
