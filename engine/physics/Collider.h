#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Rigidbody;

// Base of the box and sphere colliders. A collider takes part in physics while it is enabled and its object
// is active in the hierarchy (and not waiting to be destroyed). Changes are picked up at the next physics
// step: disabling a collider inside a trigger sends the exit events then, never from the setter.
class Collider : public Component {
  public:
    ~Collider() override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool value) { isTrigger_ = value; }

    // World-space bounding box of the collider as it is now.
    Bounds bounds() const;
    // The rigid body on this object or the nearest ancestor, if any.
    Rigidbody* attachedRigidbody() const;
    // The point of the collider nearest position (position itself when inside).
    Vector3 ClosestPoint(Vector3 position) const;
    // Casts against this collider alone, whatever its enabled flag and layer.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // The shape placed by the transform as it is now.
    virtual WorldShape ComputeWorldShape() const = 0;

  protected:
    Collider();
    // Subclasses call this when centre or size changes, so that the cached shape is rebuilt.
    void ShapeChanged() { ++shapeVersion_; }

  private:
    friend class PhysicsWorld;

    uint32_t slot_ = 0;
    uint64_t shapeVersion_ = 0;

  protected:
    // No local centre: the shape's centre is the transform's position (kept by the subclasses).
    bool centredOnTransform_ = true;

  private:
    bool enabled_ = true;
    bool isTrigger_ = false;
};

}  // namespace engine
