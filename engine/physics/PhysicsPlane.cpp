/*
 * Registers the plane with the physics world and derives its world placement from the transform on
 * each call, so moving the object needs no notice.
 */
#include "engine/physics/PhysicsPlane.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsPlane::PhysicsPlane() {
    PhysicsWorld::Get().AddPlane(*this);
}

PhysicsPlane::~PhysicsPlane() {
    PhysicsWorld::Get().RemovePlane(*this);
}

void PhysicsPlane::setNormal(const Vector3& localNormal) {
    Vector3 n = localNormal.normalized();
    // A vector too short to normalise falls back to up, so the plane keeps a usable direction.
    normal_ = n == Vector3::zero ? Vector3::up : n;
}

void PhysicsPlane::setBounciness(float b) {
    bounciness_ = std::clamp(b, 0.0f, 1.0f);
}

Vector3 PhysicsPlane::worldNormal() const {
    return (transform().rotation() * normal_).normalized();
}

float PhysicsPlane::worldDistance() const {
    return Vector3::Dot(worldNormal(), transform().position());
}

}  // namespace engine
