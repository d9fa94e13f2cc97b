#include "engine/core/World.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

struct World::Timer {
    double due = 0;
    double period = -1;  // below zero: fires once
    uint64_t seq = 0;
    uint64_t pass = 0;  // the timer pass during which it was scheduled; it cannot fire in that pass
    Ref<Behaviour> owner;
    std::string name;
    bool cancelled = false;
};

namespace {
constexpr double kTimeTolerance = 1e-6;

bool ByOrder(const Behaviour* a, const Behaviour* b) {
    if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
    return a->GetInstanceID() < b->GetInstanceID();
}

struct TimerLater {
    bool operator()(const std::shared_ptr<World::Timer>& a, const std::shared_ptr<World::Timer>& b) const;
};
}  // namespace

bool TimerLater::operator()(const std::shared_ptr<World::Timer>& a,
                            const std::shared_ptr<World::Timer>& b) const {
    if (a->due != b->due) return a->due > b->due;
    return a->seq > b->seq;
}

void World::DestroyAll() {
    // Roots first, then anything left; again while hooks (OnDestroy) make new ones. Handles, not pointers: a
    // root frees its children with it.
    for (int round = 0; round < 8 && !objects_.empty(); ++round) {
        std::vector<Ref<GameObject>> objects(objects_.begin(), objects_.end());
        for (auto& ref : objects) {
            if (auto* go = ref.get(); go && !go->transform().parent()) DestroyNow(*go);
        }
        for (auto& ref : objects) {
            if (auto* go = ref.get()) DestroyNow(*go);
        }
    }
    coroutines_.Clear();
    timers_.clear();
}

void World::HookList::Add(Behaviour* b) {
    if (iterating) {
        pending.push_back(b);
    } else {
        items.push_back(b);
        dirty = true;
    }
}

void World::HookList::Remove(Behaviour* b) {
    auto it = std::find(items.begin(), items.end(), b);
    if (it != items.end()) {
        *it = nullptr;
        dirty = true;
    }
    std::erase(pending, b);
}

void World::HookList::Prepare() {
    if (!pending.empty()) {
        items.insert(items.end(), pending.begin(), pending.end());
        pending.clear();
        dirty = true;
    }
    if (!dirty) return;
    std::erase(items, nullptr);
    std::stable_sort(items.begin(), items.end(), ByOrder);
    dirty = false;
}

template <typename F>
void World::RunList(HookList& list, const char* what, F&& call) {
    list.Prepare();
    list.iterating = true;
    // Entries disabled during the pass become null and are skipped; new ones wait in `pending`.
    for (size_t i = 0; i < list.items.size(); ++i) {
        Behaviour* b = list.items[i];
        if (!b || !b->started_) continue;
        try {
            call(*b);
        } catch (...) {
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

void World::RunStarts() {
    // Components added by a Start get theirs in the same pass, before the first Update.
    for (int round = 0; round < 16 && !startQueue_.empty(); ++round) {
        auto batch = std::move(startQueue_);
        startQueue_.clear();
        std::vector<Behaviour*> ready;
        for (auto& ref : batch) {
            auto* b = ref.get();
            if (b && !b->started_ && b->startQueued_) ready.push_back(b);
        }
        std::stable_sort(ready.begin(), ready.end(), ByOrder);
        for (auto* b : ready) {
            if (!b->IsAlive() || b->started_) continue;
            if (!b->isActiveAndEnabled()) {
                b->startQueued_ = false;  // queued again when next enabled
                continue;
            }
            b->started_ = true;
            b->startQueued_ = false;
            SafeCall("Start", [&] { b->Start(); });
        }
    }
}

namespace {
uint64_t g_visibilityEpoch = 0;
}

uint64_t World::visibilityEpoch() {
    return g_visibilityEpoch;
}

void World::BumpVisibilityEpoch() {
    ++g_visibilityEpoch;
}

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

void World::OnBehaviourDisabled(Behaviour& b) {
    b.enabledCalled_ = false;
    if (b.hooks_.update) update_.Remove(&b);
    if (b.hooks_.fixedUpdate) fixedUpdate_.Remove(&b);
    if (b.hooks_.lateUpdate) lateUpdate_.Remove(&b);
    SafeCall("OnDisable", [&] { b.OnDisable(); });
}

void World::EndActivationBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    auto pending = std::move(batchPending_);
    batchPending_.clear();
    for (auto& ref : pending) {
        auto* b = ref.get();
        if (!b || b->awoken_) continue;
        auto& go = b->gameObject();
        if (go.destroyPending() || !go.activeInHierarchy()) continue;
        b->awoken_ = true;
        SafeCall("Awake", [&] { b->Awake(); });
        if (go.destroyPending() || !b->IsAlive() || !go.activeInHierarchy()) continue;
        if (b->enabled_ && !b->enabledCalled_) OnBehaviourEnabled(*b);
    }
}

void World::Unregister(GameObject* go) {
    std::erase(objects_, go);
}

void World::QueueDestroy(GameObject& go) {
    if (!go.IsAlive() || go.destroyPending_) return;
    go.destroyPending_ = true;
    destroyQueue_.push_back(Ref<GameObject>(&go));
}

void World::QueueDestroy(Component& c) {
    if (!c.IsAlive()) return;
    if (dynamic_cast<Transform*>(&c)) {
        Log::Error("Can't destroy Transform component of '" + c.name() + "'.");
        return;
    }
    destroyComponentQueue_.push_back(Ref<Component>(&c));
}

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
    auto& list = c.gameObject_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        auto owned = std::move(*it);
        list.erase(it);
    }
}

void World::DestroyNow(GameObject& go) {
    if (!go.IsAlive()) return;
    go.destroyPending_ = true;
    // Children first, so that a parent's OnDestroy sees its children gone, as scene teardown does.
    auto children = go.transform().children();
    for (auto* child : children)
        DestroyNow(child->gameObject());
    bool active = go.activeInHierarchy();
    for (size_t i = 0; i < go.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(go.components_[i].get());
        if (!b) continue;
        if (active && b->enabledCalled_) OnBehaviourDisabled(*b);
        coroutines_.StopAllOf(*b);
    }
    for (size_t i = 0; i < go.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(go.components_[i].get());
        if (b && b->awoken_) SafeCall("OnDestroy", [&] { b->OnDestroy(); });
    }
    for (auto& c : go.components_) {
        c->CancelDestroyToken();
        c->MarkDead();
    }
    go.MarkDead();
    go.transform().Detach();
    Unregister(&go);
    // Hook lists never hold a disabled behaviour, the start queue and timers hold handles: freeing now is
    // safe.
    delete &go;
}

void World::FlushDestroyed() {
    // Destroying may queue more (OnDestroy destroying others); bounded rounds keep a bad cycle from hanging.
    for (int round = 0; round < 8 && (!destroyQueue_.empty() || !destroyComponentQueue_.empty()); ++round) {
        auto components = std::move(destroyComponentQueue_);
        destroyComponentQueue_.clear();
        for (auto& ref : components) {
            if (auto* c = ref.get()) DestroyComponentNow(*c);
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects) {
            if (auto* go = ref.get()) DestroyNow(*go);
        }
    }
}

void World::DestroyScene(int handle) {
    std::vector<Ref<GameObject>> roots;
    for (auto* go : objects_) {
        if (go->IsAlive() && !go->transform().parent() && go->sceneHandle_ == handle &&
            !go->dontDestroyOnLoad_) {
            roots.push_back(Ref<GameObject>(go));
        }
    }
    for (auto& ref : roots) {
        if (auto* go = ref.get()) DestroyNow(*go);
    }
}

void World::ScheduleTimer(Behaviour& owner, std::string name, double delay, double period) {
    auto t = std::make_shared<Timer>();
    t->due = Time::time() + std::max(0.0, delay);
    t->period = period;
    t->seq = ++timerSeq_;
    t->pass = timerPass_ + 1;  // the next pass may fire it, never the scheduling call
    t->owner = Ref<Behaviour>(&owner);
    t->name = std::move(name);
    timers_.push_back(std::move(t));
    std::push_heap(timers_.begin(), timers_.end(), TimerLater{});
}

void World::CancelTimers(const Behaviour& owner, std::string_view name, bool all) {
    for (auto& t : timers_) {
        if (t->owner.get() == &owner && (all || t->name == name)) t->cancelled = true;
    }
}

bool World::HasTimer(const Behaviour& owner, std::string_view name, bool any) const {
    for (auto& t : timers_) {
        if (!t->cancelled && t->owner.get() == &owner && (any || t->name == name)) return true;
    }
    return false;
}

void World::RunTimers() {
    ++timerPass_;
    // Delays arrive as floats; the tolerance keeps a 0.1 s timer from slipping a frame on rounding.
    double now = Time::time() + kTimeTolerance;
    std::vector<std::shared_ptr<Timer>> deferred;
    while (!timers_.empty() && timers_.front()->due <= now) {
        std::pop_heap(timers_.begin(), timers_.end(), TimerLater{});
        auto t = std::move(timers_.back());
        timers_.pop_back();
        auto* owner = t->owner.get();
        if (t->cancelled || !owner) continue;
        if (t->pass > timerPass_) {
            deferred.push_back(std::move(t));
            continue;
        }
        bool repeating = t->period >= 0;
        if (repeating) {
            // Keep it in the heap while its body runs so that IsInvoking and CancelInvoke see it.
            t->due += t->period > 0 ? t->period : 0;
            if (t->period <= 0) t->pass = timerPass_ + 1;
            timers_.push_back(t);
            std::push_heap(timers_.begin(), timers_.end(), TimerLater{});
        }
        if (auto* fn = owner->FindMethod(t->name)) {
            auto call = *fn;
            SafeCall(t->name, [&] { call(*owner); });
        }
        if (!repeating) t->cancelled = true;
    }
    for (auto& t : deferred) {
        timers_.push_back(std::move(t));
        std::push_heap(timers_.begin(), timers_.end(), TimerLater{});
    }
    // Cancelled entries are dropped lazily; compact when they pile up.
    if (timers_.size() > 64) {
        size_t dead =
            std::count_if(timers_.begin(), timers_.end(), [](auto& t) { return t->cancelled || !t->owner; });
        if (dead * 2 > timers_.size()) {
            std::erase_if(timers_, [](auto& t) { return t->cancelled || !t->owner; });
            std::make_heap(timers_.begin(), timers_.end(), TimerLater{});
        }
    }
}

}  // namespace engine
