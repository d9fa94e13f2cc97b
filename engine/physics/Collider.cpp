/*
 * Registers colliders with the physics world for as long as they exist and answers questions about
 * a single collider. ClosestPoint and Raycast compute a fresh shape per call, while bounds goes
 * through the world's cached record.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() {
    PhysicsWorld::Get().AddCollider(*this);
}

Collider::~Collider() {
    PhysicsWorld::Get().RemoveCollider(*this);
}

void Collider::setEnabled(bool value) {
    // Setting the same value again must not make the world rebuild its member list.
    if (enabled_ == value) return;
    enabled_ = value;
    PhysicsWorld::Get().MembershipChanged();
}

Bounds Collider::bounds() const {
    return PhysicsWorld::Get().BoundsOf(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Starts at the collider's own object, so a body there wins over one on an ancestor.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (auto* body = t->gameObject().GetComponent<Rigidbody>()) return body;
    }
    return nullptr;
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
    return ComputeWorldShape().ClosestPoint(position);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    float d;
    Vector3 n;
    // A miss leaves hit untouched.
    if (!ComputeWorldShape().Raycast(ray, maxDistance, d, n)) return false;
    hit = RaycastHit{const_cast<Collider*>(this), nullptr, ray.GetPoint(d), n, d};
    return true;
}

}  // namespace engine
