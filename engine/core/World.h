#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/EngineState.h"
#include "engine/core/Ref.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;

// Every live scene object and the per-frame machinery that calls them: hook lists ordered by execution order
// then creation, the start queue, named timers, coroutines and the end-of-frame destroy queue.
class World {
  public:
    static constexpr std::string_view kStateName = "world";
    static World& Get() { return EngineState<World>::Get(); }
    // Destroys every object at once (roots first, each with its subtree), as the engine's shutdown does
    // before the modules' states go.
    void DestroyAll();

    // Frame passes, called by the frame loop in this order.
    void RunFixedUpdate();
    void RunStarts();
    void RunUpdate();
    void RunTimers();
    void RunCoroutines() { coroutines_.Tick(); }
    void RunLateUpdate();
    void RunEndOfFrame() { coroutines_.EndOfFrame(); }
    void FlushDestroyed();

    CoroutineScheduler& coroutines() { return coroutines_; }

    // Objects created while a batch is open get Awake/OnEnable when the outermost batch closes, after the
    // whole set of objects exists: scene builds and template instantiation use it so fields are set before
    // Awake.
    void BeginActivationBatch() { ++batchDepth_; }
    void EndActivationBatch();
    bool InActivationBatch() const { return batchDepth_ > 0; }

    // Scenes: objects belong to the scene that was active when their root was created.
    int activeScene() const { return activeScene_; }
    void SetActiveScene(int handle) { activeScene_ = handle; }
    // Destroys at once every root object of the given scene (not the kept ones).
    void DestroyScene(int handle);
    static constexpr int kDontDestroyOnLoadScene = -1;

    // Named timers, by the index of the method in the owner's table (kAnyMethod: every one of the owner's).
    // Pooled: a steady game schedules and cancels without allocating.
    static constexpr int kAnyMethod = -1;
    void ScheduleTimer(Behaviour& owner, int method, double delay, double period);
    void CancelTimers(Behaviour& owner, int method);
    bool HasTimer(const Behaviour& owner, int method) const;
    // Timers die with their owner: called as it is destroyed.
    void ReleaseTimersOf(Behaviour& owner);
    size_t timerCount() const { return liveTimers_; }

    // Every live object in creation order (holes left by destroyed ones are closed first).
    const std::vector<GameObject*>& objects();
    size_t objectCount() const { return objects_.size() - objectHoles_; }

    // Moves on whenever a renderer or a behaviour that hears visibility callbacks comes or goes, so that the
    // render pass knows when to look again for the renderers it must judge. Never reset: a count from an
    // earlier engine never matches a later one.
    static uint64_t visibilityEpoch();
    static void BumpVisibilityEpoch();
    // Moves on whenever an object's activeInHierarchy flips or it is marked for destruction, so that
    // physics keeps its list of active colliders between changes instead of asking every pooled object.
    static uint64_t activityEpoch();
    static void BumpActivityEpoch();
    // Moves on whenever a component is added to or removed from any object, so that caches of an object's
    // components (physics' trigger listeners) need no look at the object while it stays.
    static uint64_t componentsEpoch();
    static void BumpComponentsEpoch();
    // Moves on whenever an object's layer changes, so that physics keeps its colliders sorted by layer for
    // the casts between changes.
    static uint64_t layerEpoch();
    static void BumpLayerEpoch();

  private:
    friend class GameObject;
    friend class Behaviour;
    friend class EngineState<World>;
    World() = default;

    // Behaviours with one hook, by execution order then creation. Each behaviour knows its place in each list
    // (hookPlace_), so removal is a store; holes close and newcomers are sorted in before the next pass.
    struct HookList {
        explicit HookList(int k) : kind(k) {}
        int kind;  // which of a behaviour's places is in this list
        std::vector<Behaviour*> items;
        std::vector<Behaviour*> pending;  // added during a pass
        bool iterating = false;
        bool holes = false;
        bool unsorted = false;
        void Add(Behaviour* b);
        void Remove(Behaviour* b);
        void Prepare();
    };
    template <typename F>
    void RunList(HookList& list, const char* what, F&& call);

    void Register(GameObject* go);
    void Unregister(GameObject* go);
    void OnBehaviourEnabled(Behaviour& b);
    void OnBehaviourDisabled(Behaviour& b);
    void QueueDestroy(GameObject& go);
    void QueueDestroy(Component& c);
    void DestroyNow(GameObject& go);
    void DestroyComponentNow(Component& c);

    std::vector<GameObject*> objects_;  // creation order; null where one was destroyed
    size_t objectHoles_ = 0;
    HookList update_{0}, fixedUpdate_{1}, lateUpdate_{2};
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<Behaviour>> batchPending_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> destroyComponentQueue_;
    // Storage the passes above hand back and forth, so that a steady frame allocates nothing: a pass swaps
    // its queue with the spare, works on the batch, and keeps the larger storage for the next pass.
    std::vector<Ref<Behaviour>> startSpare_;
    std::vector<Behaviour*> readySpare_;
    std::vector<Ref<GameObject>> destroySpare_;
    std::vector<Ref<Component>> destroyComponentSpare_;
    struct Timer {
        double due = 0;
        double period = -1;  // below zero: fires once
        uint64_t seq = 0;
        uint64_t pass = 0;  // the timer pass during which it was scheduled; it cannot fire in that pass
        Behaviour* owner = nullptr;  // null while the entry is free
        int method = 0;
        uint32_t heapPos = UINT32_MAX;  // out of the heap: firing once, or held back for the next pass
        uint32_t prevOfOwner = UINT32_MAX;
        uint32_t nextOfOwner = UINT32_MAX;  // also the free list's link
        bool deferred = false;
    };
    uint32_t AllocateTimer();
    void ReleaseTimer(uint32_t t);
    bool Earlier(uint32_t a, uint32_t b) const;
    void HeapPush(uint32_t t);
    void HeapRemove(uint32_t pos);
    void SiftUp(uint32_t pos);
    void SiftDown(uint32_t pos);

    std::vector<Timer> timerPool_;
    std::vector<uint32_t> timerHeap_;  // pool entries, a min-heap on (due, sequence)
    std::vector<uint32_t> deferredTimers_;
    uint32_t freeTimer_ = UINT32_MAX;
    size_t liveTimers_ = 0;
    uint64_t timerSeq_ = 0;
    uint64_t timerPass_ = 0;
    uint64_t creationCounter_ = 0;
    int batchDepth_ = 0;
    int activeScene_ = 0;
    CoroutineScheduler coroutines_;
};

}  // namespace engine
