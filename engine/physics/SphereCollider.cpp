/*
 * Places the collider's local sphere in the world through its transform.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"

namespace engine {

WorldShape SphereCollider::ComputeWorldShape() const {
    return WorldShape::Sphere(transform(), center_, radius_);
}

}  // namespace engine
