#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around center in local space; the radius scales with the largest component of the lossy scale.
class SphereCollider : public Collider {
  public:
    SphereCollider() = default;

    const Vector3& center() const { return center_; }
    void setCenter(const Vector3& c) {
        center_ = c;
        centredOnTransform_ = c == Vector3::zero;
        ShapeChanged();
    }
    float radius() const { return radius_; }
    void setRadius(float r) {
        radius_ = r;
        ShapeChanged();
    }

    WorldShape ComputeWorldShape() const override;

  private:
    Vector3 center_ = Vector3::zero;
    float radius_ = 0.5f;
};

}  // namespace engine
