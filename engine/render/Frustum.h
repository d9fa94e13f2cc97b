#pragma once

#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

// The six planes of a view volume, normals pointing inwards: left, right, bottom, top, near, far.
class Frustum {
  public:
    struct Plane {
        Vector3 normal;
        float distance = 0.0f;
        // Positive inside.
        float SignedDistance(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
    };

    Frustum() = default;
    // From a clip matrix (projection * view) whose volume is -w <= x, y, z <= w.
    static Frustum FromMatrix(const Matrix4x4& clip);

    const std::array<Plane, 6>& planes() const { return planes_; }
    // True when the box is inside or crosses the volume. Conservative near the corners, as culling is.
    bool TestBounds(const Bounds& bounds) const;
    bool Contains(Vector3 point) const;

  private:
    std::array<Plane, 6> planes_{};
};

}  // namespace engine
