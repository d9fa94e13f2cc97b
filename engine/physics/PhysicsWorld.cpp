/*
 * Runs the physics step and answers casts and overlaps over collider records indexed by slot. A
 * step integrates bodies, refreshes the records of live colliders, pushes bodies out of planes,
 * judges sleep, sweeps sorted boxes for overlapping pairs and hands these on to the trigger
 * events. Records cache world shapes behind version numbers, and steps and queries share the same
 * lazy update. Epoch counters tell the derived lists (live colliders, layer buckets, sweep
 * entries) when they are stale. The first component to register hooks the step into the frame; the
 * last to leave unhooks it and clears the state.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsPlane.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

// A body this still for this long falls asleep.
constexpr float kTimeToSleep = 0.4f;
// Above this many new broad-phase entries a full sort beats insertion.
constexpr size_t kResortAdds = 32;
// The sweep axis changes only when another axis spreads the colliders this much more: switching costs a sort.
constexpr float kAxisHysteresis = 1.5f;
// The axis is judged again every this many steps: which axis is swept changes no pair, only the cost.
constexpr uint64_t kAxisCheckPeriod = 16;

// Folds the ancestor pointers into one number, so that a new parent anywhere up the chain can be
// noticed without storing the chain. The multiplication makes the order of ancestors count; a root
// object gives 0.
uintptr_t ChainKey(const Transform& t) {
    uintptr_t key = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) {
        key = key * 31u + reinterpret_cast<uintptr_t>(p);
    }
    return key;
}

// Inertia is given along the body's own axes, so the torque is turned into that frame, divided per
// axis and turned back. An axis with zero inertia gets no acceleration instead of a division by
// zero. A local torque of (4, 0, 0) with inertia (2, 1, 1) gives (2, 0, 0).
Vector3 ApplyInverseInertia(const Quaternion& q, const Vector3& inertia, const Vector3& torque) {
    Vector3 local = Quaternion::Inverse(q) * torque;
    local.x = inertia.x > 0.0f ? local.x / inertia.x : 0.0f;
    local.y = inertia.y > 0.0f ? local.y / inertia.y : 0.0f;
    local.z = inertia.z > 0.0f ? local.z / inertia.z : 0.0f;
    return q * local;
}

void Freeze(Vector3& v, RigidbodyConstraints c, RigidbodyConstraints fx, RigidbodyConstraints fy,
            RigidbodyConstraints fz) {
    if (HasConstraint(c, fx)) v.x = 0.0f;
    if (HasConstraint(c, fy)) v.y = 0.0f;
    if (HasConstraint(c, fz)) v.z = 0.0f;
}

template <typename T>
bool SameBits(const T& a, const T& b) {
    // Stricter than comparing floats: 0.0 and -0.0 count as different. A needless difference
    // merely costs a shape rebuild, while equal bits guarantee that the cached axes still fit.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The object half of the test in IsActive, used for planes, which have no record.
bool ObjectTakesPart(const GameObject& go) {
    return !go.destroyPending() && go.activeInHierarchy();
}

// A plane placed once per step for the contact loop: its surface is the points x with Dot(n, x) ==
// d.
struct WorldPlane {
    PhysicsPlane* plane;
    Vector3 n;
    float d;
    float bounce;
    float friction;
};

}  // namespace

// Registration.

void PhysicsWorld::ComponentAdded() {
    // Colliders, bodies and planes share this count, so the hook is added just on the change from
    // 0 to 1.
    if (liveComponents_++ == 0) {
        hookId_ = Engine::AddPhaseHook(FramePhase::PhysicsStep, [] { Get().Step(Time::fixedDeltaTime()); });
    }
}

void PhysicsWorld::ComponentRemoved() {
    if (--liveComponents_ > 0) return;
    Engine::RemovePhaseHook(hookId_);
    hookId_ = 0;
    // A running step is still walking the lists, so clearing them has to wait until Step reaches
    // its end.
    if (inStep_) {
        resetPending_ = true;
    } else {
        ResetState();
    }
}

// Both callers run this with no live components, so bodies_ and planes_ have already emptied
// themselves and are not touched. Gravity is kept too.
void PhysicsWorld::ResetState() {
    records_.clear();
    listenerCaches_.clear();
    free_.clear();
    live_.clear();
    // This value stands for "not built yet" and makes the next refresh rebuild even if the epochs
    // have not moved.
    liveActivity_ = liveMembership_ = ~0ull;
    layersLiveBuild_ = layersEpoch_ = ~0ull;
    pendingFree_.clear();
    contacts_.clear();
    sap_.clear();
    hot_.clear();
    pairs_.Clear();
    current_.clear();
    newPairs_.clear();
    events_.clear();
    stayCount_ = 0;
    departed_.clear();
    departedNow_.clear();
    ghosts_.clear();
    sapAxis_ = 2;
    sapLiveBuild_ = ~0ull;
}

// Reuses a freed slot before growing. The three arrays are indexed by the same slot, so they must
// grow together.
void PhysicsWorld::AddCollider(Collider& c) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(records_.size());
        records_.emplace_back();
        hot_.emplace_back();
        listenerCaches_.emplace_back();
    }
    Record& r = records_[slot];
    r = Record{};
    // The listener cache's storage stays with the slot: pooled objects register their colliders again on
    // every activation.
    listenerCaches_[slot].idCount = listenerCaches_[slot].listenerCount = 0;
    r.collider = &c;
    r.id = c.GetInstanceID();
    // The object and body pointers stay null until RefreshRecords fills them in, which comes
    // before FindPairs reads them.
    hot_[slot] = Hot{r.id, nullptr, nullptr};
    c.slot_ = slot;
    ++membershipEpoch_;
    ComponentAdded();
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    // The slot number counts only if the record still points back at this collider; after a reset
    // the slot may be gone or belong to another.
    if (c.slot_ < records_.size() && records_[c.slot_].collider == &c) {
        Record& r = records_[c.slot_];
        if (r.pairCount > 0 && !r.ghost) {
            // Its object is going away too, but its name, tag and layer are still there while components die.
            GameObject& go = c.gameObject();
            departed_.push_back(
                {r.id, go.name(), go.tag(), go.layer(), r.shape, r.trigger, Ref<GameObject>(&go)});
        }
        r.collider = nullptr;
        r.active = false;
        // The sweep list may still hold an entry for this slot, so it becomes reusable only after
        // UpdateBroadPhase has dropped that entry.
        pendingFree_.push_back(c.slot_);
        ++membershipEpoch_;
    }
    // Must come last: it may reset the state and so destroy the record used above.
    ComponentRemoved();
}

void PhysicsWorld::AddBody(Rigidbody& b) {
    b.index_ = static_cast<uint32_t>(bodies_.size());
    bodies_.push_back(&b);
    // Makes each record look up its body again at its next UpdateShape, since the new body may sit
    // above existing colliders.
    ++bodyEpoch_;
    ComponentAdded();
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    if (b.index_ < bodies_.size() && bodies_[b.index_] == &b) {
        // The last body fills the gap, which avoids shifting the rest, and its index_ must follow
        // it. The order of bodies_ therefore changes on removal.
        bodies_[b.index_] = bodies_.back();
        bodies_[b.index_]->index_ = b.index_;
        bodies_.pop_back();
    }
    ++bodyEpoch_;
    ComponentRemoved();
}

// No epoch is raised here: steps and casts read planes_ directly, and nothing derived from it
// outlives the call.
void PhysicsWorld::AddPlane(PhysicsPlane& p) {
    p.index_ = static_cast<uint32_t>(planes_.size());
    planes_.push_back(&p);
    ComponentAdded();
}

void PhysicsWorld::RemovePlane(PhysicsPlane& p) {
    if (p.index_ < planes_.size() && planes_[p.index_] == &p) {
        planes_[p.index_] = planes_.back();
        planes_[p.index_]->index_ = p.index_;
        planes_.pop_back();
    }
    ComponentRemoved();
}

void PhysicsWorld::setGravity(const Vector3& g) {
    gravity_ = g;
    // Integrate skips sleeping bodies, so without this they would ignore the new gravity.
    for (auto* b : bodies_)
        b->WakeUp();
}

// Records.

bool PhysicsWorld::IsActive(const Collider& c) const {
    // A registered collider is alive (it leaves the records as it dies), so only flags need reading.
    if (!c.enabled_) return false;
    const GameObject& go = c.gameObject();
    return !go.destroyPending() && go.activeInHierarchy();
}

// Brings one record up to date with its collider, doing work only where a version or epoch
// differs. Steps and queries both call it, so a cast between steps sees transforms moved since the
// last one.
void PhysicsWorld::UpdateShape(Record& r) {
    const Collider& c = *r.collider;
    const Transform& t = c.transform();
    uint64_t version = t.version();
    if (version != r.transformVersion || c.shapeVersion_ != r.shapeVersion) {
        const Quaternion rotation = t.rotation();
        const Vector3 scale = t.lossyScale();
        // The short path needs a shape centred on the transform, an unchanged local shape, a
        // record filled before, and the same rotation and scale bit for bit. With an offset
        // centre, the transform's position would not be the shape's centre.
        if (c.centredOnTransform_ && c.shapeVersion_ == r.shapeVersion && r.transformVersion != ~0ull &&
            SameBits(rotation, r.rotation) && SameBits(scale, r.scale)) {
            // Moved without turning or scaling (most of a run's colliders): axes, sizes and the box's
            // extents stay as they are.
            r.shape.center = t.position();
            r.aabb.center = r.shape.center;
        } else {
            r.shape = c.ComputeWorldShape();
            r.aabb = r.shape.bounds();
            r.rotation = rotation;
            r.scale = scale;
        }
        r.transformVersion = version;
        r.shapeVersion = c.shapeVersion_;
        // Tells UpdateBroadPhase to refill the sweep entry; queries leave the flag set, so a move
        // they notice first still reaches the sweep.
        r.boxDirty = true;
        // A new parent (anywhere up the chain) may bring another rigid body.
        uintptr_t key = ChainKey(t);
        if (key != r.chainKey) {
            r.chainKey = key;
            // Forces the body lookup just below.
            r.bodyEpoch = ~0ull;
        }
    }
    // The lookup climbs the hierarchy, so it is repeated only after a body came or went or the
    // parent chain changed.
    if (r.bodyEpoch != bodyEpoch_) {
        r.body = c.attachedRigidbody();
        r.bodyEpoch = bodyEpoch_;
    }
}

// Rebuilds the list of active slots when an object's activity or the set of colliders has changed.
// Walking the records in order leaves live_ sorted by slot, which the layer buckets rely on.
void PhysicsWorld::RefreshLive() {
    const uint64_t activity = World::activityEpoch();
    if (activity == liveActivity_ && membershipEpoch_ == liveMembership_) return;
    liveActivity_ = activity;
    liveMembership_ = membershipEpoch_;
    // Lets the layer buckets and the sweep list see that live_ was made again.
    ++liveBuilds_;
    live_.clear();
    for (uint32_t slot = 0; slot < records_.size(); ++slot) {
        Record& r = records_[slot];
        if (!r.collider || r.ghost) continue;
        r.active = IsActive(*r.collider);
        if (r.active) live_.push_back(slot);
    }
}

// Groups the live slots by layer so that a query visits just the layers in its mask. It is redone
// when the live list was rebuilt or the layer epoch moved.
void PhysicsWorld::RefreshLayers() {
    RefreshLive();
    const uint64_t epoch = World::layerEpoch();
    if (layersLiveBuild_ == liveBuilds_ && layersEpoch_ == epoch) return;
    layersLiveBuild_ = liveBuilds_;
    layersEpoch_ = epoch;
    // A counting sort: it keeps slot order within each layer.
    constexpr int kNone = LayerMask::kLayerCount;
    uint32_t count[LayerMask::kLayerCount + 1] = {};
    liveLayers_.resize(live_.size());
    for (size_t i = 0; i < live_.size(); ++i) {
        const int layer = records_[live_[i]].collider->gameObject().layer();
        const int k = layer >= 0 && layer < kNone ? layer : kNone;  // other layers are in no mask
        liveLayers_[i] = static_cast<uint8_t>(k);
        ++count[k];
    }
    // Running totals turn counts into ranges: counts 3, 0, 2 for layers 0 to 2 give starts 0, 3,
    // 3, and layer 3 then starts at 5. Layer k occupies the cells from its start up to the start
    // of layer k + 1.
    uint32_t at = 0;
    for (int k = 0; k < kNone; ++k) {
        layerStart_[k] = at;
        at += count[k];
    }
    layerStart_[kNone] = at;
    byLayer_.resize(at);
    uint32_t next[LayerMask::kLayerCount];
    std::copy(layerStart_, layerStart_ + kNone, next);
    // Each layer's next free cell moves on as it is filled. Slots outside the valid layers were
    // not counted in the totals, so they must be skipped here as well.
    for (size_t i = 0; i < live_.size(); ++i) {
        if (liveLayers_[i] != kNone) byLayer_[next[liveLayers_[i]]++] = live_[i];
    }
}

template <typename F>
void PhysicsWorld::ForEachInMask(int layerMask, F&& fn) {
    RefreshLayers();
    // Clearing the lowest set bit moves to the next layer: mask 36 visits layer 2, then 5. Slots
    // rise within a layer but not across layers, so callers that care about order must sort or
    // break ties themselves.
    for (uint32_t bits = static_cast<uint32_t>(layerMask); bits != 0; bits &= bits - 1) {
        const int layer = std::countr_zero(bits);
        for (uint32_t k = layerStart_[layer]; k < layerStart_[layer + 1]; ++k)
            fn(byLayer_[k]);
    }
}

// Updates the live records and collects two lists for the rest of the step: colliders to test
// against planes and colliders not yet in the sweep. It may run twice in a step, hence the
// clearing first.
void PhysicsWorld::RefreshRecords() {
    contacts_.clear();
    joining_.clear();
    RefreshLive();
    for (uint32_t slot : live_) {
        Record& r = records_[slot];
        Collider* c = r.collider;
        UpdateShape(r);
        if (r.trigger != c->isTrigger_) {
            r.trigger = c->isTrigger_;
            // The sweep entry holds its own copy of the trigger flag, so it must be refilled even
            // if the box did not move.
            r.boxDirty = true;
        }
        hot_[slot] = Hot{r.id, &c->gameObject(), r.body};
        // Plane contacts move bodies, so triggers, colliders without a body and kinematic bodies
        // are left out.
        if (!r.trigger && r.body && !r.body->isKinematic_) contacts_.push_back(slot);
        if (!r.inSap) joining_.push_back(slot);
    }
}

// Slots are reused, so the id has to match too; otherwise a remembered pair could reach a newer
// collider in the same slot.
Collider* PhysicsWorld::Resolve(uint32_t slot, uint64_t id) const {
    if (slot >= records_.size()) return nullptr;
    const Record& r = records_[slot];
    return r.collider && r.id == id ? r.collider : nullptr;
}

// The step.

void PhysicsWorld::Step(float dt) {
    if (inStep_) {
        Log::Warning("Physics step requested from inside a physics step; ignored.");
        return;
    }
    // Written as a negation so that a NaN dt is turned away along with zero and negative ones.
    if (!(dt > 0.0f)) return;
    inStep_ = true;
    ++stepCount_;
    // Colliders destroyed from here on collect in departed_ for the next step, while this step
    // works with the batch taken now.
    departedNow_ = std::move(departed_);
    departed_.clear();

    Integrate(dt);
    RefreshRecords();
    // The push moved transforms after their shapes were read, so the records are refreshed again
    // before pairs are looked for.
    if (ResolvePlaneContacts()) RefreshRecords();
    UpdateSleep(dt);
    UpdateBroadPhase();
    FindPairs();
    BuildEvents();
    DeliverEvents();
    DestroyGhosts();
    departedNow_.clear();

    inStep_ = false;
    if (resetPending_) {
        resetPending_ = false;
        // Something may have registered after the last component left, in which case the state is
        // in use again and must stay.
        if (liveComponents_ == 0) ResetState();
    }
}

// Updates velocity first and moves by the new velocity. From rest, with gravity -10, no drag and
// dt 0.02, a body reaches -0.2 and moves -0.004 in its first step.
void PhysicsWorld::Integrate(float dt) {
    const Vector3 g = gravity_;
    for (auto* b : bodies_) {
        const bool active = b->gameObject().activeInHierarchy();
        // A body that comes back (a pooled object) or is moved by code is woken, as a new one would be.
        if (b->sleeping_ && ((active && !b->wasActive_) || b->transform().version() != b->sleepVersion_)) {
            b->WakeUp();
        }
        b->wasActive_ = active;
        if (active && !b->isKinematic_ && !b->sleeping_) {
            Transform& t = b->transform();
            const float invMass = 1.0f / b->mass_;
            Vector3 v = b->velocity_ +
                        (b->force_ * invMass + b->acceleration_ + (b->useGravity_ ? g : Vector3::zero)) * dt;
            // Dividing, rather than subtracting a share, slows the body without reversing it
            // however large the drag: drag 2 with dt 0.5 halves the speed.
            v *= 1.0f / (1.0f + b->drag_ * dt);
            Freeze(v, b->constraints_, RigidbodyConstraints::FreezePositionX,
                   RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezePositionZ);

            Vector3 w = b->angularVelocity_ + b->angularAcceleration_ * dt;
            if (b->torque_.sqrMagnitude() > 0.0f) {
                w += ApplyInverseInertia(t.rotation(), b->inertiaTensor(), b->torque_) * dt;
            }
            w *= 1.0f / (1.0f + b->angularDrag_ * dt);
            float w2 = w.sqrMagnitude();
            float wMax = b->maxAngularVelocity_;
            // Scales the whole vector, which caps the speed but keeps the axis of rotation. The
            // root is taken only when the cap is exceeded.
            if (w2 > wMax * wMax) w *= wMax / std::sqrt(w2);
            Freeze(w, b->constraints_, RigidbodyConstraints::FreezeRotationX,
                   RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ);

            b->velocity_ = v;
            b->angularVelocity_ = w;
            // A body at rest is not written to, so its transform's version stays put and the
            // cached shapes remain valid.
            if (v.sqrMagnitude() > 0.0f) t.setPosition(t.position() + v * dt);
            w2 = w.sqrMagnitude();
            if (w2 > 0.0f) {
                float speed = std::sqrt(w2);
                // The length of w is the speed in radians per second and its direction the axis.
                // Multiplying on the left turns the body about the world axis.
                t.setRotation(Quaternion::AngleAxis(speed * dt * Mathf::Rad2Deg, w / speed) * t.rotation());
            }
        }
        // Done for skipped bodies as well, so that forces given to an inactive or kinematic body
        // do not pile up and act later.
        b->force_ = b->acceleration_ = b->torque_ = b->angularAcceleration_ = Vector3::zero;
    }
}

// Pushes dynamic bodies out of the planes they have sunk into and corrects their velocity. The
// result says whether a body was moved, which makes Step refresh the records.
bool PhysicsWorld::ResolvePlaneContacts() {
    if (planes_.empty() || contacts_.empty()) return false;
    // Planes are few; place them once per step.
    WorldPlane worldPlanes[16];
    std::vector<WorldPlane> many;
    WorldPlane* ps = worldPlanes;
    size_t count = 0;
    // Up to 16 planes fit on the stack; the heap is used beyond that.
    if (planes_.size() > std::size(worldPlanes)) {
        many.resize(planes_.size());
        ps = many.data();
    }
    for (auto* p : planes_) {
        if (!p->enabled_ || !p->IsAlive() || !ObjectTakesPart(p->gameObject())) continue;
        Vector3 n = p->worldNormal();
        ps[count++] = {p, n, Vector3::Dot(n, p->transform().position()), p->bounciness_, p->friction_};
    }
    if (count == 0) return false;

    std::vector<Rigidbody*> pushed;
    for (uint32_t slot : contacts_) {
        Record& r = records_[slot];
        Rigidbody* b = r.body;
        if (b->sleeping_) continue;
        for (size_t k = 0; k < count; ++k) {
            const WorldPlane& P = ps[k];
            // The shape was read before the pushes, so what the body has already been moved in
            // this pass is added. Two colliders of one body, both 0.1 deep in the same plane, then
            // push it 0.1 in total: the second finds no depth left.
            Vector3 c = r.shape.center + b->contactPush_;
            // The distance from the plane to the shape's deepest point, positive when sunk: with
            // the plane at 0, a centre at 0.4 and a reach of 0.5, the depth is 0.1.
            float depth = P.d - (Vector3::Dot(P.n, c) - r.shape.Reach(P.n));
            if (depth <= 0.0f) continue;
            if (b->contactPush_.sqrMagnitude() == 0.0f) pushed.push_back(b);
            b->contactPush_ += P.n * depth;
            float vn = Vector3::Dot(b->velocity_, P.n);
            // A body already moving away keeps its velocity and is just moved out.
            if (vn < 0.0f) {
                // Stop (or bounce) along the normal; friction takes up to friction times that change off the
                // sliding speed, never reversing it.
                Vector3 vt = b->velocity_ - P.n * vn;
                // With vn -4, bounce 0.5 and friction 0.1, the normal speed changes by 6, up to
                // 0.6 comes off the sliding speed, and the body leaves at 2.
                float dvn = -vn * (1.0f + P.bounce);
                float vtLen = vt.magnitude();
                if (vtLen > 0.0f && P.friction > 0.0f) {
                    float cut = std::min(vtLen, P.friction * dvn);
                    vt *= (vtLen - cut) / vtLen;
                }
                b->velocity_ = vt - P.n * (vn * P.bounce);
            }
        }
    }
    // Transforms are moved after the loop, since the shapes it reads must stay where they were.
    // Clearing the push readies it for the next step.
    for (auto* b : pushed) {
        Transform& t = b->transform();
        t.setPosition(t.position() + b->contactPush_);
        b->contactPush_ = Vector3::zero;
    }
    return !pushed.empty();
}

// Comes after the plane contacts, which take away the speed gravity gave a resting body; measured
// earlier, that speed would count as motion. Mass plays no part in the energy used here.
void PhysicsWorld::UpdateSleep(float dt) {
    for (auto* b : bodies_) {
        if (b->isKinematic_ || b->sleeping_ || !b->wasActive_) continue;
        float energy = 0.5f * (b->velocity_.sqrMagnitude() + b->angularVelocity_.sqrMagnitude());
        if (energy < b->sleepThreshold_) {
            b->restTime_ += dt;
            if (b->restTime_ >= kTimeToSleep) b->Sleep();
        } else {
            // Rest has to be unbroken: a single step at or above the threshold starts the count
            // again.
            b->restTime_ = 0.0f;
        }
    }
}

// Broad phase: sweep and prune.

void PhysicsWorld::FillEntry(SapEntry& e, const Record& r) const {
    // The two axes that are not swept, for each choice of sweep axis.
    static constexpr int kOther[3][2] = {{1, 2}, {2, 0}, {0, 1}};
    const int axis = sapAxis_;
    const int o1 = kOther[axis][0], o2 = kOther[axis][1];
    const Vector3 lo = r.aabb.min(), hi = r.aabb.max();
    const float mn[3] = {lo.x, lo.y, lo.z}, mx[3] = {hi.x, hi.y, hi.z};
    e.lo = mn[axis];
    e.hi = mx[axis];
    // Negating one bound on each side gives all four separation tests the form a.q > b.p. If a
    // spans 0 to 1 and b spans 2 to 3, the negated lane compares -1 > -2 and finds them apart.
    e.q[0] = mn[o1], e.q[1] = mn[o2], e.q[2] = -mx[o1], e.q[3] = -mx[o2];
    e.p[0] = mx[o1], e.p[1] = mx[o2], e.p[2] = -mn[o1], e.p[3] = -mn[o2];
    e.trigger = r.trigger;
    // For two such boxes the bounds are the shapes themselves, so FindPairs can skip the exact
    // test.
    e.alignedBox = r.shape.kind == WorldShape::Kind::Box && r.shape.axisAligned;
}

// Keeps sap_ sorted by the lower bound on the sweep axis, as FindPairs requires. It removes
// leavers, refills moved entries, appends newcomers, reconsiders the axis at times and then
// restores the order.
void PhysicsWorld::UpdateBroadPhase() {
    // Drop what left, refresh the boxes of what moved (the order is kept, so the sort below has little to
    // do). Leavers are looked for only when the live list was made again or a collider was freed.
    const bool leavers = sapLiveBuild_ != liveBuilds_ || !pendingFree_.empty();
    sapLiveBuild_ = liveBuilds_;
    size_t w = 0;
    for (size_t i = 0; i < sap_.size(); ++i) {
        Record& r = records_[sap_[i].slot];
        if (leavers && (!r.collider || !r.active || r.ghost)) {
            r.inSap = false;
            continue;
        }
        if (r.boxDirty) {
            r.boxDirty = false;
            FillEntry(sap_[i], r);
        }
        // Closes the gaps in place, so the remaining entries keep their order.
        if (w != i) sap_[w] = sap_[i];
        ++w;
    }
    sap_.resize(w);
    // Nothing refers to freed slots any more: they may be reused.
    free_.insert(free_.end(), pendingFree_.begin(), pendingFree_.end());
    pendingFree_.clear();

    size_t added = 0;
    const bool wasEmpty = sap_.empty();
    for (uint32_t slot : joining_) {
        Record& r = records_[slot];
        if (!r.collider || !r.active || r.inSap || r.ghost) continue;
        r.inSap = true;
        r.boxDirty = false;
        SapEntry& e = sap_.emplace_back();
        e.slot = slot;
        FillEntry(e, r);
        ++added;
    }
    if (sap_.empty()) return;

    bool resort = added > kResortAdds;
    if (wasEmpty || resort || stepCount_ % kAxisCheckPeriod == 0) {
        // Sweep along the axis where the centres spread most, so that few boxes share an interval.
        double sum[3] = {0, 0, 0}, sum2[3] = {0, 0, 0};
        for (auto& e : sap_) {
            const Vector3 centre = records_[e.slot].aabb.center;
            const double c3[3] = {centre.x, centre.y, centre.z};
            for (int k = 0; k < 3; ++k) {
                double c = c3[k];
                sum[k] += c;
                sum2[k] += c * c;
            }
        }
        double n = static_cast<double>(sap_.size());
        double var[3];
        for (int k = 0; k < 3; ++k) {
            // Variance as the mean of the squares less the square of the mean: centres 0 and 10
            // give 50 - 25 = 25.
            var[k] = sum2[k] / n - (sum[k] / n) * (sum[k] / n);
        }
        int best = static_cast<int>(std::max_element(var, var + 3) - var);
        // With 25 on the current axis, another axis needs more than 37.5 to take over, so two
        // similar spreads do not make it flip back and forth.
        if (best != sapAxis_ && var[best] > kAxisHysteresis * var[sapAxis_]) {
            sapAxis_ = best;
            // Entries hold the bounds for the old axis, so they are refilled and their order no
            // longer means anything.
            for (auto& e : sap_)
                FillEntry(e, records_[e.slot]);
            resort = true;
        }
    }
    if (resort) {
        std::sort(sap_.begin(), sap_.end(), [](const SapEntry& a, const SapEntry& b) { return a.lo < b.lo; });
        return;
    }
    SapEntry* s = sap_.data();
    const size_t count = sap_.size();
    // An insertion sort: boxes move little between steps, so most entries pass with one
    // comparison, and newcomers at the end are shifted into place.
    for (size_t i = 1; i < count; ++i) {
        if (!(s[i].lo < s[i - 1].lo)) continue;
        SapEntry e = s[i];
        size_t j = i;
        while (j > 0 && e.lo < s[j - 1].lo) {
            s[j] = s[j - 1];
            --j;
        }
        s[j] = e;
    }
}

// Collects this step's overlapping pairs from the sorted entries. Looking only forward from each
// entry meets a pair once.
void PhysicsWorld::FindPairs() {
    current_.clear();
    const SapEntry* s = sap_.data();
    const size_t n = sap_.size();
    const Hot* hot = hot_.data();
    for (size_t i = 0; i < n; ++i) {
        const SapEntry& a = s[i];
        const float hi = a.hi;
#if defined(__SSE__)
        const __m128 aq = _mm_load_ps(a.q);
#endif
        // Lower bounds rise along the list, so the first entry beyond hi ends the search. For a
        // box from 0 to 2, entries starting at 1 and 2 are tested and one at 3 stops the loop; the
        // equality keeps touching boxes.
        for (size_t j = i + 1; j < n && s[j].lo <= hi; ++j) {
            const SapEntry& b = s[j];
            // Apart on another axis when any lane of a.q is above b.p (a NaN compares as touching, as
            // the plain comparisons would).
#if defined(__SSE__)
            if (_mm_movemask_ps(_mm_cmpgt_ps(aq, _mm_load_ps(b.p))) != 0) continue;
#else
            if (a.q[0] > b.p[0] || a.q[1] > b.p[1] || a.q[2] > b.p[2] || a.q[3] > b.p[3]) continue;
#endif
            // Solid colliders do not act on each other, so a pair matters only with a trigger in
            // it.
            if (!a.trigger && !b.trigger) continue;
            const Hot& ha = hot[a.slot];
            const Hot& hb = hot[b.slot];
            // Parts of one object or one body do not trigger each other.
            if (ha.go == hb.go || (ha.body && ha.body == hb.body)) continue;
            if (!(a.alignedBox && b.alignedBox) &&
                !WorldShape::Overlap(records_[a.slot].shape, records_[b.slot].shape)) {
                continue;
            }
            // The lower id goes first, so a pair has the same key whichever box the sweep met
            // first; PairTable compares the ids in that order.
            if (ha.id < hb.id) {
                current_.push_back({ha.id, hb.id, a.slot, b.slot, 0});
            } else {
                current_.push_back({hb.id, ha.id, b.slot, a.slot, 0});
            }
        }
    }
}

// Queries.

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers,
                           RaycastHit& hit) {
    bool found = false;
    // Shrinks with each nearer hit, so later shapes are tested just up to the nearest found so
    // far.
    float best = maxDistance;
    uint32_t bestSlot = 0;
    // Layer by layer: of hits at one distance the lowest slot wins, as a walk in slot order would have it.
    ForEachInMask(layerMask, [&](uint32_t slot) {
        Record& r = records_[slot];
        Collider* c = r.collider;
        if (!hitTriggers && c->isTrigger_) return;
        UpdateShape(r);
        float d;
        Vector3 n;
        // Layers are visited one after another, so a lower slot can turn up later: if slot 7 on
        // layer 0 and slot 4 on layer 3 are hit at one distance, slot 4 wins.
        if (r.shape.Raycast(ray, best, d, n) && (!found || d < best || (d == best && slot < bestSlot))) {
            found = true;
            best = d;
            bestSlot = slot;
            hit = RaycastHit{c, nullptr, ray.GetPoint(d), n, d};
        }
    });
    for (auto* p : planes_) {
        if (!p->enabled_ || !LayerMask::Contains(layerMask, p->gameObject().layer())) continue;
        if (!p->IsAlive() || !ObjectTakesPart(p->gameObject())) continue;
        Vector3 n = p->worldNormal();
        float height = Vector3::Dot(n, ray.origin) - Vector3::Dot(n, p->transform().position());
        float towards = Vector3::Dot(n, ray.direction);
        if (height < 0.0f || towards >= 0.0f) continue;  // behind the plane (inside the solid) or leaving it
        // Height over closing speed along the normal: 2 above the plane with a direction of -0.5
        // gives a distance of 4.
        float d = height / -towards;
        // Before a first hit, best is maxDistance and reaching it counts; afterwards a plane must
        // be strictly nearer, so a collider at the same distance wins.
        if (d <= best && (!found || d < best)) {
            found = true;
            best = d;
            hit = RaycastHit{nullptr, p, ray.GetPoint(d), n, d};
        }
    }
    return found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                 bool hitTriggers) {
    std::vector<RaycastHit> hits;
    ForEachInMask(layerMask, [&](uint32_t slot) {
        Record& r = records_[slot];
        Collider* c = r.collider;
        if (!hitTriggers && c->isTrigger_) return;
        UpdateShape(r);
        float d;
        Vector3 n;
        if (r.shape.Raycast(ray, maxDistance, d, n)) hits.push_back({c, nullptr, ray.GetPoint(d), n, d});
    });
    // Slot order, so that hits at one distance come as a walk in slot order would give them.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.collider->slot_ < b.collider->slot_; });
    // Added after the slot sort, whose comparison reads the collider, which is null in a plane's
    // hit.
    for (auto* p : planes_) {
        if (!p->enabled_ || !LayerMask::Contains(layerMask, p->gameObject().layer())) continue;
        if (!p->IsAlive() || !ObjectTakesPart(p->gameObject())) continue;
        Vector3 n = p->worldNormal();
        float height = Vector3::Dot(n, ray.origin) - Vector3::Dot(n, p->transform().position());
        float towards = Vector3::Dot(n, ray.direction);
        if (height < 0.0f || towards >= 0.0f) continue;
        float d = height / -towards;
        if (d <= maxDistance) hits.push_back({nullptr, p, ray.GetPoint(d), n, d});
    }
    // Stability matters at equal distances: colliders stay in slot order and come before planes.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> PhysicsWorld::Overlap(const WorldShape& shape, int layerMask, bool hitTriggers) {
    std::vector<Collider*> out;
    Bounds box = shape.bounds();
    ForEachInMask(layerMask, [&](uint32_t slot) {
        Record& r = records_[slot];
        Collider* c = r.collider;
        if (!hitTriggers && c->isTrigger_) return;
        UpdateShape(r);
        // The cheap test of the bounds spares most far shapes the exact one.
        if (r.aabb.Intersects(box) && WorldShape::Overlap(r.shape, shape)) out.push_back(c);
    });
    // Slots are reused, so sort into creation order.
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return out;
}

Bounds PhysicsWorld::BoundsOf(const Collider& c) {
    // A collider whose slot is not its own has no cached record to use, so its bounds are worked
    // out directly.
    if (c.slot_ >= records_.size() || records_[c.slot_].collider != &c) return c.ComputeWorldShape().bounds();
    Record& r = records_[c.slot_];
    UpdateShape(r);
    return r.aabb;
}

// Tests fresh shapes without regard to enabled flags, layers or the cached records.
bool PhysicsWorld::Overlaps(const Collider& a, const Collider& b) {
    return WorldShape::Overlap(a.ComputeWorldShape(), b.ComputeWorldShape());
}

std::vector<std::pair<uint64_t, uint64_t>> PhysicsWorld::TriggerPairs() const {
    std::vector<std::pair<uint64_t, uint64_t>> out;
    out.reserve(pairs_.pairs().size());
    for (auto& p : pairs_.pairs())
        out.emplace_back(p.idLo, p.idHi);
    // The table keeps pairs in the order they began; sorting by ids makes the result independent
    // of that history.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
