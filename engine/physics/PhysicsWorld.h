#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PairTable.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Behaviour;
class Collider;
class GameObject;
class PhysicsPlane;
class Rigidbody;

// The engine side of Physics: the records of every collider, body and plane, the broad phase and the trigger
// pairs. Components register themselves; the first one to appear plugs the step into the frame loop
// (FramePhase::PhysicsStep) and the last one to go unplugs it and forgets every pair, so a fresh engine
// starts clean.
class PhysicsWorld {
  public:
    static constexpr std::string_view kStateName = "physics";
    static PhysicsWorld& Get() { return EngineState<PhysicsWorld>::Get(); }

    void Step(float dt);

    // Queries (see Physics).
    bool Raycast(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers, RaycastHit& hit);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers);
    std::vector<Collider*> Overlap(const WorldShape& shape, int layerMask, bool hitTriggers);
    Bounds BoundsOf(const Collider& c);

    Vector3 gravity() const { return gravity_; }
    void setGravity(const Vector3& g);

    // Overlapping pairs (instance ids, lower first, sorted) as of the last step; for tests and benchmarks.
    std::vector<std::pair<uint64_t, uint64_t>> TriggerPairs() const;
    size_t triggerPairCount() const { return pairs_.pairs().size(); }
    // Overlap of two colliders as the step tests it, whatever their flags; for tests.
    bool Overlaps(const Collider& a, const Collider& b);

    // Registration, from the components' constructors and destructors.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    void AddPlane(PhysicsPlane& p);
    void RemovePlane(PhysicsPlane& p);
    // A collider was enabled or disabled: the list of active colliders is made again when next needed.
    void MembershipChanged() { ++membershipEpoch_; }

  private:
    friend class EngineState<PhysicsWorld>;
    PhysicsWorld() = default;

    struct Record {
        Collider* collider = nullptr;  // null once freed
        uint64_t id = 0;
        Rigidbody* body = nullptr;
        bool active = false;
        bool trigger = false;
        bool inSap = false;
        bool ghost = false;
        bool boxDirty = true;  // shape or trigger flag changed since the broad phase last copied its box
        int pairCount = 0;
        WorldShape shape;
        Bounds aabb;
        uint64_t transformVersion = ~0ull;
        uint64_t shapeVersion = ~0ull;
        uint64_t bodyEpoch = ~0ull;
        uintptr_t chainKey = 0;  // identity of the transform's ancestors, to notice a new parent
        // The behaviours of the collider's object, kept while its components stay the same (by instance id):
        // finding them by cast on every event costs more than the rest of the step. Checked after components
        // change.
        uint64_t listenersEpoch = ~0ull;  // World::componentsEpoch() when last checked
        uint8_t hears = 0;                // which events any listener hears (bit per EventKind)
        // The placement the shape was built from: a move that keeps both only moves the centre.
        Quaternion rotation;
        Vector3 scale;
    };
    // The ids of all the components of a collider's object and its behaviours (see Record::listenersEpoch),
    // in room of the slot's own: the slot goes from one pooled object to the next without reaching the heap.
    // An object with more components than that keeps them on the heap.
    struct ListenerCache {
        static constexpr size_t kRoom = 16;
        uint32_t idCount = 0;
        uint32_t listenerCount = 0;
        uint64_t ids[kRoom];
        Behaviour* listeners[kRoom];
        std::vector<uint64_t> moreIds;
        std::vector<Behaviour*> moreListeners;
        bool big() const { return idCount > kRoom; }
    };
    // What the sweep needs of a record for a candidate pair, in a small array of its own (same slots).
    struct Hot {
        uint64_t id;
        const GameObject* go;
        const Rigidbody* body;
    };
    // Sweep-and-prune entry: the box as the sweep reads it, in one flat array. `lo`..`hi` is the box along
    // the sweep axis; the other two axes are packed so that one four-wide compare tells them apart: q =
    // (min1, min2, -max1, -max2), p = (max1, max2, -min1, -min2), and the boxes meet on both iff no lane of
    // a.q is above b.p.
    struct alignas(16) SapEntry {
        float q[4];
        float p[4];
        float lo, hi;
        uint32_t slot;
        bool trigger;
        bool alignedBox;  // its box is its bounds: no narrow test against another such
    };
    using Pair = PairTable::Pair;
    enum class EventKind : uint8_t { Enter, Stay, Exit };
    struct Event {
        EventKind kind;
        Pair pair;
    };
    // What is left of a destroyed collider that was in a pair: enough to stand in for it in the exit events.
    struct Departed {
        uint64_t id;
        std::string name;
        std::string tag;
        int layer;
        WorldShape shape;
        bool trigger;
        Ref<GameObject> object;  // still there when only the collider was destroyed
    };

    void ComponentAdded();
    void ComponentRemoved();
    void ResetState();

    bool IsActive(const Collider& c) const;
    // Makes live_ again if any object's activity or any collider's membership changed since it was made.
    void RefreshLive();
    // Groups live_ by layer for the queries, again only after live_ was made or a layer changed.
    void RefreshLayers();
    // Calls fn(slot) for each live collider on a layer of the mask: layer by layer, each in slot order.
    template <typename F>
    void ForEachInMask(int layerMask, F&& fn);
    void UpdateShape(Record& r);
    void RefreshRecords();
    void Integrate(float dt);
    bool ResolvePlaneContacts();
    void UpdateSleep(float dt);
    void UpdateBroadPhase();
    void FillEntry(SapEntry& e, const Record& r) const;
    void FindPairs();
    void BuildEvents();
    void DeliverEvents();
    // Whether nobody on that side of a staying pair can hear it now (known without a look at the object).
    bool StayUnheard(uint32_t slot, uint64_t id) const;
    void Deliver(EventKind kind, uint32_t selfSlot, uint64_t selfId, uint32_t otherSlot, uint64_t otherId);
    void DestroyGhosts();
    Collider* Resolve(uint32_t slot, uint64_t id) const;
    // Whether the behaviour's class overrides the callback of that kind of event.
    static bool Hears(const Behaviour& b, EventKind kind);
    std::span<Behaviour* const> Listeners(uint32_t slot, const GameObject& go);
    Collider* GhostFor(uint64_t id);

    std::vector<Record> records_;
    std::vector<Hot> hot_;
    std::vector<ListenerCache> listenerCaches_;  // by slot
    std::vector<uint32_t> free_;
    // Slots of the active colliders, in slot order: most of a run's colliders sit in pools, inactive, and
    // the step and the queries need not look at them while nothing is activated or destroyed.
    std::vector<uint32_t> live_;
    uint64_t liveActivity_ = ~0ull;
    uint64_t liveMembership_ = ~0ull;
    uint64_t membershipEpoch_ = 0;
    uint64_t liveBuilds_ = 0;  // times live_ was made
    // live_ by layer: the slots of layer k are byLayer_[layerStart_[k] .. layerStart_[k + 1]). A cast asks
    // one or two layers; most colliders are on others.
    std::vector<uint32_t> byLayer_;
    std::vector<uint8_t> liveLayers_;  // scratch: the layer of each of live_ (kLayerCount: none)
    uint32_t layerStart_[LayerMask::kLayerCount + 1] = {};
    uint64_t layersLiveBuild_ = ~0ull;
    uint64_t layersEpoch_ = ~0ull;
    std::vector<uint32_t> pendingFree_;  // freed since the last step; reused once the sweep has dropped them
    std::vector<Rigidbody*> bodies_;
    std::vector<PhysicsPlane*> planes_;
    std::vector<uint32_t> contacts_;  // slots of solid colliders on dynamic bodies, this step
    std::vector<uint32_t> joining_;   // slots of active colliders not yet in the broad phase, in slot order
    std::vector<SapEntry> sap_;
    int sapAxis_ = 2;
    uint64_t sapLiveBuild_ = ~0ull;  // the live list the broad phase last dropped leavers against
    PairTable pairs_;                // overlapping at the last step
    std::vector<Pair> current_;      // found this step, in sweep order
    std::vector<Pair> newPairs_;     // scratch: those of current_ that just began
    std::vector<Event> events_;      // exits and enters; the stays are the first stayCount_ pairs
    size_t stayCount_ = 0;
    std::vector<Departed> departed_;     // destroyed since the last step while in a pair
    std::vector<Departed> departedNow_;  // being reported this step
    std::vector<std::pair<uint64_t, Ref<Collider>>> ghosts_;
    uint64_t bodyEpoch_ = 0;
    uint64_t stepCount_ = 0;
    int liveComponents_ = 0;
    int hookId_ = 0;
    bool inStep_ = false;
    bool resetPending_ = false;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
};

}  // namespace engine
