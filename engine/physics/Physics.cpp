/*
 * Forwards the static physics calls to the one PhysicsWorld and works out which transform and body
 * a hit belongs to. The Raycast overloads end in the same world query and differ in argument order
 * and in whether the caller receives the hit.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsPlane.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldShape.h"

namespace engine {

// The collider is asked first, then the plane; a hit that holds neither gives null.
Transform* RaycastHit::transform() const {
    if (collider) return &collider->transform();
    if (plane) return &plane->transform();
    return nullptr;
}

// Looked up at the time of the call, so it reflects the hierarchy now, not when the ray was cast.
// A plane hit has no body.
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

Vector3 Physics::gravity() {
    return PhysicsWorld::Get().gravity();
}

void Physics::setGravity(const Vector3& g) {
    PhysicsWorld::Get().setGravity(g);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit, bool hitTriggers) {
    return PhysicsWorld::Get().Raycast(ray, maxDistance, layerMask, hitTriggers, hit);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers) {
    return PhysicsWorld::Get().Raycast(ray, maxDistance, layerMask, hitTriggers, hit);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers) {
    // The world query needs somewhere to write its result, which is dropped here.
    RaycastHit hit;
    return PhysicsWorld::Get().Raycast(ray, maxDistance, layerMask, hitTriggers, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            bool hitTriggers) {
    return PhysicsWorld::Get().RaycastAll(ray, maxDistance, layerMask, hitTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              bool hitTriggers) {
    // Wrapping the sphere as a WorldShape lets both overlap queries share one path in the world.
    return PhysicsWorld::Get().Overlap(WorldShape::Ball(center, radius), layerMask, hitTriggers);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask, bool hitTriggers) {
    return PhysicsWorld::Get().Overlap(WorldShape::OrientedBox(center, halfExtents, orientation), layerMask,
                                       hitTriggers);
}

// Does nothing when dt is not above zero or when a step is already running.
void Physics::Simulate(float dt) {
    PhysicsWorld::Get().Step(dt);
}

}  // namespace engine
