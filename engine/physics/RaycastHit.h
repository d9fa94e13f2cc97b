#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class PhysicsPlane;
class Rigidbody;
class Transform;

// What a cast hit. The pointers are valid until the hit object is destroyed: read a hit in the frame it was
// made, and keep a Ref if it must live longer.
struct RaycastHit {
    Collider* collider = nullptr;   // null when a plane was hit
    PhysicsPlane* plane = nullptr;  // the plane hit, when it was one
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;

    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace engine
