#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of the given size around center, both in the object's local space (its scale and rotation apply).
class BoxCollider : public Collider {
  public:
    BoxCollider() = default;

    const Vector3& center() const { return center_; }
    void setCenter(const Vector3& c) {
        center_ = c;
        centredOnTransform_ = c == Vector3::zero;
        ShapeChanged();
    }
    const Vector3& size() const { return size_; }
    void setSize(const Vector3& s) {
        size_ = s;
        ShapeChanged();
    }

    WorldShape ComputeWorldShape() const override;

  private:
    Vector3 center_ = Vector3::zero;
    Vector3 size_ = Vector3::one;
};

}  // namespace engine
