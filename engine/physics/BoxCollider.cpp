/*
 * Builds the box's world shape afresh from the current transform, center and size.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

WorldShape BoxCollider::ComputeWorldShape() const {
    return WorldShape::Box(transform(), center_, size_);
}

}  // namespace engine
