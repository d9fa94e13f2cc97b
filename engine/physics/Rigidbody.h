#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class ForceMode {
    Force,           // mass-scaled, over the step: dv = F / m * dt
    Acceleration,    // over the step, mass ignored: dv = a * dt
    Impulse,         // at once, mass-scaled: dv = J / m
    VelocityChange,  // at once, mass ignored: dv = v
};

// Axes a dynamic body may not move along or turn about (world axes).
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
    FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

// A body moved by the physics step. Kinematic bodies are moved only by code (MovePosition, the transform);
// dynamic ones integrate each fixed step with semi-implicit Euler:
//   v += (F / m + a + gravity) * dt;  v *= 1 / (1 + drag * dt);  position += v * dt
//   w += I^-1 * torque * dt;          w *= 1 / (1 + angularDrag * dt);  |w| <= maxAngularVelocity;  turn by w
//   * dt
// (gravity only when useGravity). Impulse and VelocityChange change the velocity at once. The inertia is a
// diagonal tensor in the body's frame, mass * (1, 1, 1) unless set.
class Rigidbody : public Component {
  public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float mass);
    const Vector3& velocity() const { return velocity_; }
    void setVelocity(const Vector3& v);
    // Radians per second, in world space.
    const Vector3& angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(const Vector3& w);
    float drag() const { return drag_; }
    void setDrag(float drag) { drag_ = drag < 0.0f ? 0.0f : drag; }
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag) { angularDrag_ = drag < 0.0f ? 0.0f : drag; }
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float w) { maxAngularVelocity_ = w < 0.0f ? 0.0f : w; }
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool value);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool value);
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints c) { constraints_ = c; }
    Vector3 inertiaTensor() const;
    void setInertiaTensor(const Vector3& tensor);
    // Mass-normalised kinetic energy below which a resting body falls asleep after a while.
    float sleepThreshold() const { return sleepThreshold_; }
    void setSleepThreshold(float e) { sleepThreshold_ = e < 0.0f ? 0.0f : e; }

    // Ignored by kinematic bodies. Wake the body.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddForce({x, y, z}, mode); }
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // Applied at once: the transform moves now, and colliders see it at the next step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
    Vector3 position() const;
    void setPosition(const Vector3& position) { MovePosition(position); }
    Quaternion rotation() const;
    void setRotation(const Quaternion& rotation) { MoveRotation(rotation); }

    // A sleeping body is not integrated until woken (by a force, a new velocity, or WakeUp). Sleep stops it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const { return sleeping_; }

  private:
    friend class PhysicsWorld;

    float mass_ = 1.0f;
    Vector3 velocity_;
    Vector3 angularVelocity_;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    float sleepThreshold_ = 0.005f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool sleeping_ = false;
    bool inertiaSet_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vector3 inertia_ = Vector3::one;
    Vector3 force_;         // Force mode, this step
    Vector3 acceleration_;  // Acceleration mode, this step
    Vector3 torque_;
    Vector3 angularAcceleration_;
    Vector3 contactPush_;  // plane contact, gathered over the body's colliders
    float restTime_ = 0.0f;
    uint64_t sleepVersion_ = 0;  // transform version when it fell asleep
    bool wasActive_ = true;
    uint32_t index_ = 0;
};

}  // namespace engine
