#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

// A static infinite plane through the object's position, facing the object's rotation applied to `normal`
// (up by default): the road. Everything behind it is solid: dynamic bodies that sink into it are pushed back
// out and lose their speed into it; raycasts from the front hit it. Its layer is the object's.
class PhysicsPlane : public Component {
  public:
    PhysicsPlane();
    ~PhysicsPlane() override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool value) { enabled_ = value; }
    const Vector3& normal() const { return normal_; }
    void setNormal(const Vector3& localNormal);
    // 0 stops a body dead along the normal, 1 sends it back at the speed it came in.
    float bounciness() const { return bounciness_; }
    void setBounciness(float b);
    // Tangential speed removed per unit of normal speed stopped (Coulomb), 0 for ice.
    float friction() const { return friction_; }
    void setFriction(float f) { friction_ = f < 0.0f ? 0.0f : f; }

    // The plane in world space: points x with Dot(worldNormal, x) == worldDistance.
    Vector3 worldNormal() const;
    float worldDistance() const;

  private:
    friend class PhysicsWorld;

    bool enabled_ = true;
    Vector3 normal_ = Vector3::up;
    float bounciness_ = 0.0f;
    float friction_ = 0.0f;
    uint32_t index_ = 0;
};

}  // namespace engine
