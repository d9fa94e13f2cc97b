/*
 * Keeps the object tree and derives world placement from local placement. The local values are the
 * source; matrix, inverse, position, rotation and scale in world space are caches, recomputed
 * through the parent when a getter finds their bit set in stale_. Setters write local values, push
 * stale bits down the subtree and stamp new versions; world setters first convert through the
 * parent. SetParent and Detach relink the tree, so they also mark what moved as stale and refresh
 * active flags.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// One counter serves all transforms, so two changes do not share a stamp, even on different
// objects.
uint64_t g_transformVersion = 0;
}

Transform::~Transform() = default;

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        // Roots are ordered by creation among the world's objects.
        int i = 0;
        // Walks the world's object list, so the cost grows with the number of objects, not of
        // roots.
        for (auto* go : World::Get().objects()) {
            if (go->transform().parent_) continue;
            if (&go->transform() == this) return i;
            ++i;
        }
        return 0;
    }
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Removed first, so index is the place in the final list: moving A to 2 in [A, B, C] leaves
    // [B, C] and then gives [B, C, A].
    std::erase(siblings, this);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // The count still includes this child and is one too high; the clamp in SetSiblingIndex, done
    // after removal, brings it down to the end.
    if (parent_) SetSiblingIndex(parent_->childCount());
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        auto head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty segments are skipped, so "/a//b" finds the same child as "a/b"; an empty path
        // returns this transform itself.
        if (head.empty()) continue;
        const Transform* next = nullptr;
        for (auto* child : current->children_) {
            if (child->gameObject().name() == head && child->gameObject().IsAlive()) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself, which lets SetParent refuse both itself and its
// descendants with one test.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

// Leaves the parent and turns the children into roots. Their local values are kept, so their world
// placement becomes whatever those values say.
void Transform::Detach() {
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    }
    auto children = std::move(children_);
    children_.clear();
    for (auto* child : children) {
        child->parent_ = nullptr;
        child->MarkDirty();  // its world placement no longer goes through this one
        child->gameObject().RefreshActiveFlags();
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (!detail::OnMainThread("Transform::SetParent")) return;
    if (newParent == parent_) return;
    if (!IsAlive() || (newParent && !newParent->IsAlive())) {
        Log::Error("SetParent of '" + gameObject().name() + "' with a destroyed object; ignored");
        return;
    }
    // A cycle would make root() and IsChildOf walk parents without end, and MarkDirty recurse
    // without end.
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("SetParent: '" + newParent->gameObject().name() + "' is '" + gameObject().name() +
                   "' or below it, so '" + gameObject().name() + "' cannot go under it; ignored");
        return;
    }
    auto& go = gameObject();
    bool wasActive = go.activeInHierarchy();
    Vector3 worldPos;
    Quaternion worldRot;
    Vector3 worldScale;
    // Read before the links change, because these getters go through the old parent.
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
    } else {
        // A new root joins the active scene, whichever scene its former parent belonged to.
        go.sceneHandle_ = World::Get().activeScene();
    }
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(worldPos);
            localRotation_ = Quaternion::Inverse(parent_->rotation()) * worldRot;
            Vector3 ps = parent_->lossyScale();
            // Undoes the parent's scale per axis: a world scale of 3 under a parent of 2 becomes
            // 1.5. An axis the parent flattens to 0 has no inverse, so it gets 0.
            localScale_ =
                Vector3(ps.x != 0 ? worldScale.x / ps.x : 0.f, ps.y != 0 ? worldScale.y / ps.y : 0.f,
                        ps.z != 0 ? worldScale.z / ps.z : 0.f);
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    MarkDirty();
    go.RefreshActiveFlags();
    bool nowActive = go.activeInHierarchy();
    // The flags are already refreshed here; activation is propagated only if the effective state
    // differs from the one before the move.
    if (wasActive != nowActive) go.PropagateActivation(nowActive);
}

// Goes through the whole subtree even where it is already stale, because descendants need a new
// version as well for outside caches to notice the change.
void Transform::MarkDirty() {
    stale_ = kAll;
    version_ = ++g_transformVersion;
    for (auto* child : children_)
        child->MarkDirty();
}

uint64_t Transform::version() const {
    return version_;
}

void Transform::setLocalPosition(const Vector3& p) {
    localPosition_ = p;
    // A move: world rotations and scales here and below stay as they were, and so do their caches (moving
    // objects are asked for their rotation every frame). Positions and matrices go stale.
    auto moved = [](auto& self, Transform& t) -> void {
        // Or-ed in, so rotation or scale bits still pending from an earlier change are not lost.
        t.stale_ |= kMatrix | kInverse | kPosition;
        t.version_ = ++g_transformVersion;
        for (auto* child : t.children_)
            self(self, *child);
    };
    moved(moved, *this);
}
void Transform::setLocalRotation(const Quaternion& q) {
    localRotation_ = Quaternion::Normalize(q);
    MarkDirty();
}
void Transform::setLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}
Vector3 Transform::localEulerAngles() const {
    return localRotation_.eulerAngles();
}
void Transform::setLocalEulerAngles(const Vector3& e) {
    setLocalRotation(Quaternion::Euler(e));
}

Matrix4x4 Transform::localToWorldMatrix() const {
    return WorldMatrix();
}

// Recurses up to the nearest ancestor with a fresh matrix. A clear bit can be trusted because
// changes above have pushed stale bits down to here.
const Matrix4x4& Transform::WorldMatrix() const {
    if (stale_ & kMatrix) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        worldCache_ = parent_ ? parent_->WorldMatrix() * local : local;
        stale_ &= ~kMatrix;
    }
    return worldCache_;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return InverseMatrix();
}

const Matrix4x4& Transform::InverseMatrix() const {
    if (stale_ & kInverse) {
        inverseCache_ = WorldMatrix().inverse();
        stale_ &= ~kInverse;
    }
    return inverseCache_;
}

Vector3 Transform::position() const {
    // A root's local position is its world position, so the cache is left stale; SetParent marks
    // everything stale before a parent makes it matter.
    if (!parent_) return localPosition_;
    if (stale_ & kPosition) {
        positionCache_ = parent_->TransformPoint(localPosition_);
        stale_ &= ~kPosition;
    }
    return positionCache_;
}

void Transform::setPosition(const Vector3& p) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (stale_ & kRotation) {
        rotationCache_ = parent_->rotation() * localRotation_;
        stale_ &= ~kRotation;
    }
    return rotationCache_;
}

void Transform::setRotation(const Quaternion& q) {
    // World rotation is parent times local, so local is the parent's inverse times the wanted
    // rotation; the order matters.
    localRotation_ = Quaternion::Normalize(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
    MarkDirty();
}

Vector3 Transform::eulerAngles() const {
    return rotation().eulerAngles();
}
void Transform::setEulerAngles(const Vector3& e) {
    setRotation(Quaternion::Euler(e));
}

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    if (stale_ & kScale) {
        // Multiplied per axis with rotation ignored, so under a rotated parent with uneven scale
        // it only approximates what the matrix does.
        scaleCache_ = Vector3::Scale(parent_->lossyScale(), localScale_);
        stale_ &= ~kScale;
    }
    return scaleCache_;
}

Vector3 Transform::forward() const {
    return rotation() * Vector3::forward;
}
Vector3 Transform::up() const {
    return rotation() * Vector3::up;
}
Vector3 Transform::right() const {
    return rotation() * Vector3::right;
}
void Transform::setForward(const Vector3& f) {
    setRotation(Quaternion::LookRotation(f, Vector3::up));
}

void Transform::Translate(const Vector3& delta, Space space) {
    if (space == Space::World) {
        setPosition(position() + delta);
    } else {
        // The delta is turned but not scaled: 1 along an axis moves one world unit even if the
        // object's scale is 2.
        setPosition(position() + TransformDirection(delta));
    }
}

void Transform::Rotate(const Vector3& euler, Space space) {
    Quaternion q = Quaternion::Euler(euler);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        setLocalRotation(localRotation_ * q);
    } else {
        setRotation(q * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Swings the offset from the point by q, then turns the object by the same q, so it keeps
    // facing the point as before.
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 dir = worldPoint - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
    if (dir.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::LookRotation(dir, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return WorldMatrix().MultiplyPoint3x4(p);
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return InverseMatrix().MultiplyPoint3x4(p);
}
Vector3 Transform::TransformDirection(const Vector3& d) const {
    // Rotation alone, so length is kept: with scale 2 and no rotation, (0, 0, 1) stays as it is
    // here but becomes (0, 0, 2) in TransformVector.
    return rotation() * d;
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(rotation()) * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const {
    return WorldMatrix().MultiplyVector(v);
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return InverseMatrix().MultiplyVector(v);
}

}  // namespace engine
