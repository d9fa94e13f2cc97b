/*
 * Pulls a pick-up with one impulse as it enters a magnet field, and caps its speed at velMax in
 * FixedUpdate.
 */
#include "game/bonus/Magneto.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void Magneto::Awake() {
    trans = &transform();
    if (!rigid) rigid = GetComponent<engine::Rigidbody>();
}

// The factor on d shrinks with distance while d itself grows, so the impulse peaks halfway out:
// with raio 9, a distance of 3 gives 40, 4.5 gives 45 and 9 gives 0.
engine::Vector3 Magneto::Impulso(const engine::Vector3& d, float raio) {
    if (raio <= 0.0f) return engine::Vector3::zero;
    return d * (20.0f * (raio - d.magnitude()) / raio);
}

void Magneto::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Magneto")) return;
    magnet = &other.transform();
    auto* rb = rigid.get();
    if (!rb || !trans) return;
    rb->AddForce(Impulso(other.transform().position() - trans->position(), radius),
                 engine::ForceMode::Impulse);
}

void Magneto::FixedUpdate() {
    auto* rb = rigid.get();
    if (!rb) return;
    auto v = rb->velocity();
    if (v.magnitude() > velMax) rb->setVelocity(v.normalized() * velMax);
}
