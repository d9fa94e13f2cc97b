/*
 * Changes a body's motion state for game code and leaves the integration to the physics world,
 * which the constructor joins and the destructor leaves. Force and Acceleration inputs gather in
 * accumulators for the step, while Impulse and VelocityChange alter the velocities at once. Calls
 * that should set a dynamic body moving also wake it, since a sleeping one is not integrated.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Lower bound for the mass, which keeps force / mass_ in AddForce from dividing by zero.
constexpr float kMinMass = 1e-7f;

// Turns the torque into the body's frame, where the tensor is diagonal, divides per axis and turns
// the result back. An axis with no inertia gets no spin instead of a division by zero: inertia (2,
// 0, 4) and local torque (2, 5, 4) give (1, 0, 1).
Vector3 InverseInertiaTimes(const Rigidbody& b, const Vector3& torque) {
    Quaternion q = b.rotation();
    Vector3 local = Quaternion::Inverse(q) * torque;
    Vector3 inertia = b.inertiaTensor();
    local.x = inertia.x > 0.0f ? local.x / inertia.x : 0.0f;
    local.y = inertia.y > 0.0f ? local.y / inertia.y : 0.0f;
    local.z = inertia.z > 0.0f ? local.z / inertia.z : 0.0f;
    return q * local;
}

}  // namespace

Rigidbody::Rigidbody() {
    PhysicsWorld::Get().AddBody(*this);
}

Rigidbody::~Rigidbody() {
    PhysicsWorld::Get().RemoveBody(*this);
}

void Rigidbody::setMass(float mass) {
    mass_ = std::isfinite(mass) && mass > kMinMass ? mass : kMinMass;
}

void Rigidbody::setVelocity(const Vector3& v) {
    velocity_ = v;
    WakeUp();
}

void Rigidbody::setAngularVelocity(const Vector3& w) {
    angularVelocity_ = w;
    WakeUp();
}

void Rigidbody::setUseGravity(bool value) {
    useGravity_ = value;
    WakeUp();
}

void Rigidbody::setIsKinematic(bool value) {
    isKinematic_ = value;
    WakeUp();
}

Vector3 Rigidbody::inertiaTensor() const {
    // Until a tensor is set, this follows later mass changes; afterwards setMass no longer affects
    // it.
    return inertiaSet_ ? inertia_ : Vector3::one * mass_;
}

void Rigidbody::setInertiaTensor(const Vector3& tensor) {
    inertia_ = Vector3(std::fabs(tensor.x), std::fabs(tensor.y), std::fabs(tensor.z));
    inertiaSet_ = true;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            break;
        case ForceMode::Acceleration:
            acceleration_ += force;
            break;
        case ForceMode::Impulse:
            velocity_ += force / mass_;
            break;
        case ForceMode::VelocityChange:
            velocity_ += force;
            break;
    }
    WakeUp();
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(transform().TransformDirection(force), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            torque_ += torque;
            break;
        case ForceMode::Acceleration:
            angularAcceleration_ += torque;
            break;
        case ForceMode::Impulse:
            angularVelocity_ += InverseInertiaTimes(*this, torque);
            break;
        case ForceMode::VelocityChange:
            angularVelocity_ += torque;
            break;
    }
    WakeUp();
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(transform().TransformDirection(torque), mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
    transform().setPosition(position);
    if (!isKinematic_) WakeUp();
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    transform().setRotation(rotation);
    if (!isKinematic_) WakeUp();
}

Vector3 Rigidbody::position() const {
    return transform().position();
}

Quaternion Rigidbody::rotation() const {
    return transform().rotation();
}

void Rigidbody::Sleep() {
    sleeping_ = true;
    // Pending forces are dropped too, or they would act once the body wakes.
    velocity_ = angularVelocity_ = Vector3::zero;
    force_ = acceleration_ = torque_ = angularAcceleration_ = Vector3::zero;
    restTime_ = 0.0f;
    // Kept so that a later move of the transform can be noticed.
    sleepVersion_ = transform().version();
}

void Rigidbody::WakeUp() {
    sleeping_ = false;
    restTime_ = 0.0f;
}

}  // namespace engine
