#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A half line from origin along direction. Cameras build them for touches and physics casts them; it carries
// no physics so that render code can use it on its own. The direction is kept unit length (zero stays zero).
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward;

    Ray() = default;
    Ray(Vector3 rayOrigin, Vector3 rayDirection) : origin(rayOrigin), direction(rayDirection.normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
