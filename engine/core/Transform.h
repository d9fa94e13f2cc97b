#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

// Placement of an object: parent, children in sibling order, local position, rotation and scale.
// Left-handed, y up, z forward; Euler angles in degrees, applied z, then x, then y.
class Transform : public Component {
  public:
    Transform() = default;
    ~Transform() override;

    Transform* parent() const { return parent_; }
    Transform& root();
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Room for this many children without growing the list (for objects that take children while they run).
    void ReserveChildren(size_t count) { children_.reserve(count); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // "a/b/c" relative to this transform, through children by name.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    const Vector3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quaternion& q);
    const Vector3& localScale() const { return localScale_; }
    void setLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const;
    void setLocalEulerAngles(const Vector3& euler);

    Vector3 position() const;
    void setPosition(const Vector3& p);
    Quaternion rotation() const;
    void setRotation(const Quaternion& q);
    Vector3 eulerAngles() const;
    void setEulerAngles(const Vector3& euler);
    Vector3 lossyScale() const;

    Vector3 forward() const;
    Vector3 up() const;
    Vector3 right() const;
    void setForward(const Vector3& forward);

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& euler, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up);

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    // Bumped on every change of this transform or an ancestor's; lets caches (physics, render) notice moves.
    uint64_t version() const;

  private:
    friend class GameObject;
    friend class World;
    void Detach();
    void MarkDirty();
    const Matrix4x4& WorldMatrix() const;
    const Matrix4x4& InverseMatrix() const;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_ = Vector3::zero;
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_ = Vector3::one;
    // World placement, each part computed on first use after a change: physics and the render ask for
    // positions, rotations and scales of every moving object each frame, and most of them never need the
    // whole matrix (or its inverse, which moving a child by its world position asks of the parent).
    enum : uint8_t { kMatrix = 1, kInverse = 2, kPosition = 4, kRotation = 8, kScale = 16, kAll = 31 };
    mutable uint8_t stale_ = kAll;
    mutable Matrix4x4 worldCache_;
    mutable Matrix4x4 inverseCache_;
    mutable Vector3 positionCache_;
    mutable Quaternion rotationCache_;
    mutable Vector3 scaleCache_;
    uint64_t version_ = 0;
};

}  // namespace engine
