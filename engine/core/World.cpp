/*
 * Keeps the list of live objects and drives their behaviours through the frame. Enabling a
 * behaviour enters it in its hook lists and, until it has started, in the start queue; a frame
 * pass then walks one list by execution order and creation, skipping what has not started.
 * Destruction is queued and carried out by FlushDestroyed, or done at once by DestroyNow. Named
 * timers live in one pool, linked by index into a min-heap and into a list per owner. Hooks can
 * call back into the world, so the passes work on batches, handles or lists whose entries may turn
 * null.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <array>
#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
constexpr double kTimeTolerance = 1e-6;
// Ends the index links of the timer pool and marks a timer that is out of the heap; it must equal
// the UINT32_MAX defaults in Timer.
constexpr uint32_t kNoSlot = UINT32_MAX;

// Lower execution order goes first and the instance id breaks ties: orders 0, 0, -5 with ids 7, 3,
// 9 sort as ids 9, 3, 7.
bool ByOrder(const Behaviour* a, const Behaviour* b) {
    if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
    return a->GetInstanceID() < b->GetInstanceID();
}

}  // namespace

void World::DestroyAll() {
    // Roots first, then anything left; again while hooks (OnDestroy) make new ones. Handles, not pointers: a
    // root frees its children with it.
    for (int round = 0; round < 8 && objectCount() > 0; ++round) {
        const auto& live = objects();
        // Copied because each destruction leaves a hole in the list, and a later call of objects()
        // closes the holes and moves the entries.
        std::vector<Ref<GameObject>> objects(live.begin(), live.end());
        for (auto& ref : objects) {
            if (auto* go = ref.get(); go && !go->transform().parent()) DestroyNow(*go);
        }
        for (auto& ref : objects) {
            if (auto* go = ref.get()) DestroyNow(*go);
        }
    }
    // Last, so that coroutines started by an OnDestroy above are dropped too.
    coroutines_.Clear();
}

namespace {
// The top bit of a stored place tells which list it indexes: 0x80000002 is entry 2 of pending, 2
// is entry 2 of items.
constexpr uint32_t kPendingPlace = 0x80000000u;
}

// During a pass the newcomer goes to pending, so items neither grows nor moves under the loop in
// RunList. It gets its first call in a later pass, after Prepare has merged it.
void World::HookList::Add(Behaviour* b) {
    if (iterating) {
        b->hookPlace_[kind] = kPendingPlace | static_cast<uint32_t>(pending.size());
        pending.push_back(b);
    } else {
        b->hookPlace_[kind] = static_cast<uint32_t>(items.size());
        items.push_back(b);
        unsorted = true;
    }
}

void World::HookList::Remove(Behaviour* b) {
    const uint32_t place = b->hookPlace_[kind];
    auto& list = (place & kPendingPlace) ? pending : items;
    const size_t i = place & ~kPendingPlace;
    // The entry must still be this behaviour, so removing one that has already been removed
    // changes nothing. The slot is only nulled: erasing it would shift the entries a running pass
    // is indexing and make the other stored places wrong.
    if (i < list.size() && list[i] == b) {
        list[i] = nullptr;
        holes = true;
    }
}

void World::HookList::Prepare() {
    if (!pending.empty()) {
        for (Behaviour* b : pending) {
            // Nulls here are behaviours that were added and removed within the same pass.
            if (b) items.push_back(b);
        }
        pending.clear();
        unsorted = true;
    }
    if (!holes && !unsorted) return;
    // Nulls must go before the sort, since ByOrder dereferences both of its arguments.
    if (holes) std::erase(items, nullptr);
    // Creation ids are unique, so the order is total: a removal keeps it, only newcomers need the sort.
    if (unsorted) std::sort(items.begin(), items.end(), ByOrder);
    // Erasing and sorting both move entries, so each behaviour's stored place is written again;
    // Remove relies on it.
    for (size_t i = 0; i < items.size(); ++i)
        items[i]->hookPlace_[kind] = static_cast<uint32_t>(i);
    holes = false;
    unsorted = false;
}

template <typename F>
void World::RunList(HookList& list, const char* what, F&& call) {
    list.Prepare();
    list.iterating = true;
    // Entries disabled during the pass become null and are skipped; new ones wait in `pending`.
    for (size_t i = 0; i < list.items.size(); ++i) {
        Behaviour* b = list.items[i];
        // A behaviour enters the lists when it is enabled but gets no hook before its Start.
        // FixedUpdate runs ahead of RunStarts in the frame, so a new behaviour misses that frame's
        // fixed pass.
        if (!b || !b->started_) continue;
        try {
            call(*b);
        } catch (...) {
            // Caught for each behaviour, so one that throws does not cost the rest of the list its
            // call, and the iterating flag below is still cleared.
            Log::Exception(std::current_exception(), what);
        }
    }
    list.iterating = false;
}

void World::RunFixedUpdate() {
    RunList(fixedUpdate_, "FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); });
}
void World::RunUpdate() {
    RunList(update_, "Update", [](Behaviour& b) { b.Update(); });
}
void World::RunLateUpdate() {
    RunList(lateUpdate_, "LateUpdate", [](Behaviour& b) { b.LateUpdate(); });
}

namespace {

// Takes a queue's items into a batch that reuses the spare's storage; the queue keeps collecting meanwhile.
template <typename T>
std::vector<T> TakeBatch(std::vector<T>& queue, std::vector<T>& spare) {
    // The storage goes round: the batch takes the spare's, then the swap hands that empty storage
    // to the queue and the queued items to the batch. The clears are there because a moved-from
    // vector has no promised content.
    std::vector<T> batch = std::move(spare);
    spare.clear();
    batch.clear();
    batch.swap(queue);
    return batch;
}

// A pass nested in another may have handed back storage meanwhile: the larger is kept.
template <typename T>
void GiveBack(std::vector<T>& batch, std::vector<T>& spare) {
    // Clearing drops the handles but keeps the capacity, which is what the spare is for.
    batch.clear();
    if (batch.capacity() > spare.capacity()) spare.swap(batch);
}

}  // namespace

void World::RunStarts() {
    // Components added by a Start get theirs in the same pass, before the first Update.
    for (int round = 0; round < 16 && !startQueue_.empty(); ++round) {
        auto batch = TakeBatch(startQueue_, startSpare_);
        std::vector<Behaviour*> ready = std::move(readySpare_);
        readySpare_.clear();
        ready.clear();
        for (auto& ref : batch) {
            auto* b = ref.get();
            if (b && !b->started_ && b->startQueued_) ready.push_back(b);
        }
        GiveBack(batch, startSpare_);
        // ByOrder is total (creation breaks ties), so the in-place sort keeps the same order as a stable one.
        std::sort(ready.begin(), ready.end(), ByOrder);
        for (auto* b : ready) {
            if (!b->IsAlive() || b->started_) continue;
            // An earlier Start in this round may have disabled it. Clearing the flag lets
            // OnBehaviourEnabled queue it again.
            if (!b->isActiveAndEnabled()) {
                b->startQueued_ = false;  // queued again when next enabled
                continue;
            }
            // Set before the call, so that a Start which disables and enables its own behaviour
            // does not queue a second Start.
            b->started_ = true;
            b->startQueued_ = false;
            SafeCall("Start", [&] { b->Start(); });
        }
        GiveBack(ready, readySpare_);
    }
}

namespace {
// These counters are globals and not World members, so a new World goes on from the old counts. A
// cache stores the value it saw and looks again when the two differ.
uint64_t g_visibilityEpoch = 0;
uint64_t g_activityEpoch = 0;
uint64_t g_layerEpoch = 0;
}  // namespace

namespace {
uint64_t g_componentsEpoch = 0;
}

uint64_t World::componentsEpoch() {
    return g_componentsEpoch;
}

void World::BumpComponentsEpoch() {
    ++g_componentsEpoch;
}

uint64_t World::layerEpoch() {
    return g_layerEpoch;
}

void World::BumpLayerEpoch() {
    ++g_layerEpoch;
}

uint64_t World::activityEpoch() {
    return g_activityEpoch;
}

void World::BumpActivityEpoch() {
    ++g_activityEpoch;
}

uint64_t World::visibilityEpoch() {
    return g_visibilityEpoch;
}

void World::BumpVisibilityEpoch() {
    ++g_visibilityEpoch;
}

// The flag, the lists and the start queue are all set before OnEnable runs, so an OnEnable that
// disables its own behaviour finds a complete registration to undo. startQueued_ keeps a behaviour
// from being queued twice when it is toggled before its Start.
void World::OnBehaviourEnabled(Behaviour& b) {
    b.enabledCalled_ = true;
    if (b.hooks_.update) update_.Add(&b);
    if (b.hooks_.fixedUpdate) fixedUpdate_.Add(&b);
    if (b.hooks_.lateUpdate) lateUpdate_.Add(&b);
    if (!b.started_ && !b.startQueued_) {
        b.startQueued_ = true;
        startQueue_.push_back(Ref<Behaviour>(&b));
    }
    SafeCall("OnEnable", [&] { b.OnEnable(); });
}

// Leaves the start queue alone: RunStarts drops the entry when it finds the behaviour disabled.
// The lists are left before OnDisable runs.
void World::OnBehaviourDisabled(Behaviour& b) {
    b.enabledCalled_ = false;
    if (b.hooks_.update) update_.Remove(&b);
    if (b.hooks_.fixedUpdate) fixedUpdate_.Remove(&b);
    if (b.hooks_.lateUpdate) lateUpdate_.Remove(&b);
    SafeCall("OnDisable", [&] { b.OnDisable(); });
}

void World::EndActivationBatch() {
    // Only the outermost close goes on: with depth 2 the first call leaves 1 and returns. A close
    // without an open batch does nothing.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    // Taken out of the member first, because an Awake may open a batch of its own and fill the
    // list again.
    auto pending = std::move(batchPending_);
    batchPending_.clear();
    for (auto& ref : pending) {
        auto* b = ref.get();
        if (!b || b->awoken_) continue;
        auto& go = b->gameObject();
        // Objects destroyed or inactive by now are passed over with awoken_ still false.
        if (go.destroyPending() || !go.activeInHierarchy()) continue;
        b->awoken_ = true;
        SafeCall("Awake", [&] { b->Awake(); });
        // Checked again because Awake itself may have destroyed or deactivated the object;
        // OnEnable must not follow then.
        if (go.destroyPending() || !b->IsAlive() || !go.activeInHierarchy()) continue;
        if (b->enabled_ && !b->enabledCalled_) OnBehaviourEnabled(*b);
    }
}

void World::Register(GameObject* go) {
    go->worldIndex_ = objects_.size();
    objects_.push_back(go);
}

void World::Unregister(GameObject* go) {
    // A hole, closed at the next look at the list: a scene's teardown stays linear.
    if (go->worldIndex_ < objects_.size() && objects_[go->worldIndex_] == go) {
        objects_[go->worldIndex_] = nullptr;
        ++objectHoles_;
    }
}

// Closing holes moves entries, so the indices are renumbered for Unregister. Destroying objects
// while walking the returned list puts nulls in it; copy handles first, as DestroyAll and
// DestroyScene do.
const std::vector<GameObject*>& World::objects() {
    if (objectHoles_ == 0) return objects_;
    std::erase(objects_, nullptr);
    for (size_t i = 0; i < objects_.size(); ++i)
        objects_[i]->worldIndex_ = i;
    objectHoles_ = 0;
    return objects_;
}

// Only marks and queues: the object stays allocated until FlushDestroyed. The mark also keeps it
// from being queued twice.
void World::QueueDestroy(GameObject& go) {
    if (!go.IsAlive() || go.destroyPending_) return;
    go.destroyPending_ = true;
    BumpActivityEpoch();
    destroyQueue_.push_back(Ref<GameObject>(&go));
}

void World::QueueDestroy(Component& c) {
    if (!c.IsAlive()) return;
    // Refused because the world reaches an object's parent and children through its transform,
    // down to the last steps of DestroyNow.
    if (dynamic_cast<Transform*>(&c)) {
        Log::Error("Can't destroy Transform component of '" + c.name() + "'.");
        return;
    }
    destroyComponentQueue_.push_back(Ref<Component>(&c));
}

// The order matters: OnDisable, coroutines stopped, OnDestroy, then marked dead, and only then
// freed. Both hooks thus run on a component that is still alive and still in its object's list,
// and OnDestroy is called only if Awake was.
void World::DestroyComponentNow(Component& c) {
    if (!c.IsAlive()) return;
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (b) {
        if (b->enabledCalled_) OnBehaviourDisabled(*b);
        coroutines_.StopAllOf(*b);
        if (b->awoken_) SafeCall("OnDestroy", [&] { b->OnDestroy(); });
    }
    if (b && b->hooks_.visibility) {
        --c.gameObject_->visibilityListeners_;
        BumpVisibilityEpoch();
    }
    c.CancelDestroyToken();
    c.MarkDead();
    // After OnDestroy, so that timers scheduled there go too. A timer holds a plain pointer to its
    // owner, so none may outlive it.
    if (b) ReleaseTimersOf(*b);
    auto& list = c.gameObject_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    BumpComponentsEpoch();
    if (it != list.end()) {
        // Moved out before the erase, so the destructor runs when the list no longer contains the
        // component.
        auto owned = std::move(*it);
        list.erase(it);
    }
}

namespace {

// The behaviours among an object's first components, cast once while no component comes or goes.
class BehaviourCasts {
  public:
    explicit BehaviourCasts(const std::vector<std::unique_ptr<Component>>& list)
        : list_(list), epoch_(World::componentsEpoch()), count_(std::min(list.size(), kCached)) {
        for (size_t i = 0; i < count_; ++i)
            casts_[i] = dynamic_cast<Behaviour*>(list[i].get());
    }
    // With 10 components, entries 0 to 7 come from the cache and 8 and 9 are cast on each call.
    // Once the epoch has moved, an index may mean another component, so all are cast from the
    // current list. The index must be within that list.
    Behaviour* At(size_t i) const {
        if (i < count_ && epoch_ == World::componentsEpoch()) return casts_[i];
        return dynamic_cast<Behaviour*>(list_[i].get());
    }

  private:
    static constexpr size_t kCached = 8;
    const std::vector<std::unique_ptr<Component>>& list_;
    uint64_t epoch_;
    size_t count_;
    std::array<Behaviour*, kCached> casts_{};
};

}  // namespace

void World::DestroyNow(GameObject& go) {
    if (!go.IsAlive()) return;
    go.destroyPending_ = true;
    BumpActivityEpoch();
    // Children first, so that a parent's OnDestroy sees its children gone, as scene teardown does.
    auto children = go.transform().children();
    for (auto* child : children)
        DestroyNow(child->gameObject());
    bool active = go.activeInHierarchy();
    // Each component is cast once for the three passes (a scene's teardown meets every component of every
    // object); a pass that adds or removes components anywhere makes the rest cast again.
    BehaviourCasts casts(go.components_);
    // Three passes, so that all the object's behaviours are disabled before the first OnDestroy,
    // and all have had OnDestroy before the first is marked dead. The size is read again at each
    // step because hooks may add or remove components.
    for (size_t i = 0; i < go.components_.size(); ++i) {
        auto* b = casts.At(i);
        if (!b) continue;
        if (active && b->enabledCalled_) OnBehaviourDisabled(*b);
        coroutines_.StopAllOf(*b);
    }
    for (size_t i = 0; i < go.components_.size(); ++i) {
        auto* b = casts.At(i);
        if (b && b->awoken_) SafeCall("OnDestroy", [&] { b->OnDestroy(); });
    }
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component* c = go.components_[i].get();
        c->CancelDestroyToken();
        c->MarkDead();
        if (auto* b = casts.At(i)) ReleaseTimersOf(*b);
    }
    go.MarkDead();
    go.transform().Detach();
    Unregister(&go);
    // Hook lists never hold a disabled behaviour, the start queue holds handles and the timers went with
    // their owners: freeing now is safe.
    delete &go;
}

void World::FlushDestroyed() {
    // Destroying may queue more (OnDestroy destroying others); bounded rounds keep a bad cycle from hanging.
    for (int round = 0; round < 8 && (!destroyQueue_.empty() || !destroyComponentQueue_.empty()); ++round) {
        auto components = TakeBatch(destroyComponentQueue_, destroyComponentSpare_);
        for (auto& ref : components) {
            if (auto* c = ref.get()) DestroyComponentNow(*c);
        }
        GiveBack(components, destroyComponentSpare_);
        auto objects = TakeBatch(destroyQueue_, destroySpare_);
        for (auto& ref : objects) {
            if (auto* go = ref.get()) DestroyNow(*go);
        }
        GiveBack(objects, destroySpare_);
    }
}

void World::DestroyScene(int handle) {
    // Collected first, because destroying puts holes in the list being walked. Handles, since one
    // root's OnDestroy may destroy another.
    std::vector<Ref<GameObject>> roots;
    for (auto* go : objects()) {
        if (go->IsAlive() && !go->transform().parent() && go->sceneHandle_ == handle &&
            !go->dontDestroyOnLoad_) {
            roots.push_back(Ref<GameObject>(go));
        }
    }
    for (auto& ref : roots) {
        if (auto* go = ref.get()) DestroyNow(*go);
    }
}

// Reuses the entry freed last, else grows the pool, which may move it: references to timers taken
// before this call are no longer valid. The entry comes back with default fields apart from its
// link, and the caller links it to the owner and the heap.
uint32_t World::AllocateTimer() {
    uint32_t t;
    if (freeTimer_ != kNoSlot) {
        t = freeTimer_;
        freeTimer_ = timerPool_[t].nextOfOwner;
    } else {
        t = static_cast<uint32_t>(timerPool_.size());
        timerPool_.emplace_back();
    }
    ++liveTimers_;
    return t;
}

void World::ReleaseTimer(uint32_t t) {
    Timer& timer = timerPool_[t];
    // A timer that is firing once or is held back for the next pass is already out of the heap.
    if (timer.heapPos != kNoSlot) HeapRemove(timer.heapPos);
    if (timer.prevOfOwner != kNoSlot) {
        timerPool_[timer.prevOfOwner].nextOfOwner = timer.nextOfOwner;
    } else {
        // Without a previous entry it is the head of its owner's list, so the owner must point
        // past it.
        timer.owner->firstTimer_ = timer.nextOfOwner;
    }
    if (timer.nextOfOwner != kNoSlot) timerPool_[timer.nextOfOwner].prevOfOwner = timer.prevOfOwner;
    // The reset also clears deferred, which is how RunTimers learns that a held-back timer was
    // cancelled.
    timer = Timer{};
    timer.nextOfOwner = freeTimer_;
    freeTimer_ = t;
    --liveTimers_;
}

// Equal due times fire in the order they were scheduled. A repeating timer keeps the sequence
// number of its first scheduling.
bool World::Earlier(uint32_t a, uint32_t b) const {
    const Timer& x = timerPool_[a];
    const Timer& y = timerPool_[b];
    if (x.due != y.due) return x.due < y.due;
    return x.seq < y.seq;
}

// Moves later parents down into the gap and writes the timer once at the end. Each move updates
// heapPos, which ReleaseTimer needs to remove from the middle.
void World::SiftUp(uint32_t pos) {
    const uint32_t t = timerHeap_[pos];
    while (pos > 0) {
        const uint32_t parent = (pos - 1) / 2;
        if (!Earlier(t, timerHeap_[parent])) break;
        timerHeap_[pos] = timerHeap_[parent];
        timerPool_[timerHeap_[pos]].heapPos = pos;
        pos = parent;
    }
    timerHeap_[pos] = t;
    timerPool_[t].heapPos = pos;
}

void World::SiftDown(uint32_t pos) {
    const uint32_t n = static_cast<uint32_t>(timerHeap_.size());
    const uint32_t t = timerHeap_[pos];
    for (;;) {
        uint32_t child = 2 * pos + 1;
        if (child >= n) break;
        // Takes the earlier of the two children, so that the one moved up can stand above its
        // sibling. From position 1 these are 3 and 4.
        if (child + 1 < n && Earlier(timerHeap_[child + 1], timerHeap_[child])) ++child;
        if (!Earlier(timerHeap_[child], t)) break;
        timerHeap_[pos] = timerHeap_[child];
        timerPool_[timerHeap_[pos]].heapPos = pos;
        pos = child;
    }
    timerHeap_[pos] = t;
    timerPool_[t].heapPos = pos;
}

void World::HeapPush(uint32_t t) {
    timerHeap_.push_back(t);
    SiftUp(static_cast<uint32_t>(timerHeap_.size() - 1));
}

void World::HeapRemove(uint32_t pos) {
    timerPool_[timerHeap_[pos]].heapPos = kNoSlot;
    const uint32_t last = timerHeap_.back();
    timerHeap_.pop_back();
    // The removed timer was the last entry, so there is no gap to fill.
    if (pos == timerHeap_.size()) return;
    timerHeap_[pos] = last;
    timerPool_[last].heapPos = pos;
    // The entry moved into the gap comes from another branch and may be later than its new
    // children or earlier than its new parent, so both directions are tried; at most one of them
    // moves it.
    SiftDown(pos);
    SiftUp(timerPool_[last].heapPos);
}

void World::ScheduleTimer(Behaviour& owner, int method, double delay, double period) {
    const uint32_t t = AllocateTimer();
    Timer& timer = timerPool_[t];
    // A negative delay counts as zero.
    timer.due = Time::time() + std::max(0.0, delay);
    timer.period = period;
    timer.seq = ++timerSeq_;
    timer.pass = timerPass_ + 1;  // the next pass may fire it, never the scheduling call
    timer.owner = &owner;
    timer.method = method;
    timer.prevOfOwner = kNoSlot;
    // Linked in at the head of the owner's list, so scheduling need not walk it.
    timer.nextOfOwner = owner.firstTimer_;
    if (owner.firstTimer_ != kNoSlot) timerPool_[owner.firstTimer_].prevOfOwner = t;
    owner.firstTimer_ = t;
    HeapPush(t);
}

void World::CancelTimers(Behaviour& owner, int method) {
    for (uint32_t t = owner.firstTimer_; t != kNoSlot;) {
        // Read before the release, which turns this field into the free list's link.
        const uint32_t next = timerPool_[t].nextOfOwner;
        if (method == kAnyMethod || timerPool_[t].method == method) ReleaseTimer(t);
        t = next;
    }
}

// Walks the owner's list and not the heap, so timers held back for the next pass count too. A
// timer that fires once is already gone while its body runs.
bool World::HasTimer(const Behaviour& owner, int method) const {
    for (uint32_t t = owner.firstTimer_; t != kNoSlot; t = timerPool_[t].nextOfOwner) {
        if (method == kAnyMethod || timerPool_[t].method == method) return true;
    }
    return false;
}

void World::ReleaseTimersOf(Behaviour& owner) {
    while (owner.firstTimer_ != kNoSlot)
        ReleaseTimer(owner.firstTimer_);
}

void World::RunTimers() {
    ++timerPass_;
    // Delays arrive as floats; the tolerance keeps a 0.1 s timer from slipping a frame on rounding.
    const double now = Time::time() + kTimeTolerance;
    deferredTimers_.clear();
    while (!timerHeap_.empty() && timerPool_[timerHeap_.front()].due <= now) {
        const uint32_t t = timerHeap_.front();
        HeapRemove(0);
        Timer& timer = timerPool_[t];
        if (timer.pass > timerPass_) {
            // Scheduled during this pass: it waits for the next one, still its owner's.
            timer.deferred = true;
            deferredTimers_.push_back(t);
            continue;
        }
        Behaviour& owner = *timer.owner;
        const int method = timer.method;
        if (timer.period >= 0) {
            // Back in the heap while its body runs, so that IsInvoking and CancelInvoke see it.
            timer.due += timer.period > 0 ? timer.period : 0;
            // With period zero the due time stays in the past; the later pass number makes the
            // loop hold the timer back when it meets it again, so it fires once a pass instead of
            // forever.
            if (timer.period <= 0) timer.pass = timerPass_ + 1;
            HeapPush(t);
        } else {
            ReleaseTimer(t);
        }
        // Owner and method were read out earlier because the release wipes the entry, and the pool
        // entry is not touched after the call, whose body may schedule timers and move the pool.
        const MethodTable::Entry& entry = owner.methods()[method];
        SafeCall(entry.name, [&] { (owner.*entry.method)(); });
    }
    for (uint32_t t : deferredTimers_) {
        Timer& timer = timerPool_[t];
        // A cancelled entry may also have been reused and held back again, and so be listed twice:
        // the first visit clears the flag and the second stops here, which keeps it from entering
        // the heap twice.
        if (!timer.deferred) continue;  // cancelled meanwhile
        timer.deferred = false;
        HeapPush(t);
    }
}

}  // namespace engine
