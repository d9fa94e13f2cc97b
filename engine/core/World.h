#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/EngineState.h"
#include "engine/core/Object.h"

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

    // Named timers.
    struct Timer;
    void ScheduleTimer(Behaviour& owner, std::string name, double delay, double period);
    void CancelTimers(const Behaviour& owner, std::string_view name, bool all);
    bool HasTimer(const Behaviour& owner, std::string_view name, bool any) const;
    size_t timerCount() const { return timers_.size(); }

    const std::vector<GameObject*>& objects() const { return objects_; }
    size_t objectCount() const { return objects_.size(); }

    // Moves on whenever a renderer or a behaviour that hears visibility callbacks comes or goes, so that the
    // render pass knows when to look again for the renderers it must judge. Never reset: a count from an
    // earlier engine never matches a later one.
    static uint64_t visibilityEpoch();
    static void BumpVisibilityEpoch();

  private:
    friend class GameObject;
    friend class Behaviour;
    friend class EngineState<World>;
    World() = default;

    struct HookList {
        std::vector<Behaviour*> items;
        std::vector<Behaviour*> pending;
        bool iterating = false;
        bool dirty = false;
        void Add(Behaviour* b);
        void Remove(Behaviour* b);
        void Prepare();
    };
    template <typename F>
    void RunList(HookList& list, const char* what, F&& call);

    void Register(GameObject* go) { objects_.push_back(go); }
    void Unregister(GameObject* go);
    void OnBehaviourEnabled(Behaviour& b);
    void OnBehaviourDisabled(Behaviour& b);
    void QueueDestroy(GameObject& go);
    void QueueDestroy(Component& c);
    void DestroyNow(GameObject& go);
    void DestroyComponentNow(Component& c);

    std::vector<GameObject*> objects_;
    HookList update_, fixedUpdate_, lateUpdate_;
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<Behaviour>> batchPending_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> destroyComponentQueue_;
    std::vector<std::shared_ptr<Timer>> timers_;  // a heap on (due, sequence)
    uint64_t timerSeq_ = 0;
    uint64_t timerPass_ = 0;
    uint64_t creationCounter_ = 0;
    int batchDepth_ = 0;
    int activeScene_ = 0;
    CoroutineScheduler coroutines_;
};

}  // namespace engine
