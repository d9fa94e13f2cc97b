// The physics world's trigger events: which pairs began, stayed or ended this step, who hears them, and the
// stand-ins that let an event name a collider destroyed meanwhile.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

constexpr uint8_t HearBit(int kind) {
    return static_cast<uint8_t>(1u << kind);
}

}  // namespace

// Trigger events.

void PhysicsWorld::BuildEvents() {
    // Order: exits, then enters, then stays. Exits and stays follow the order their pairs began in, enters
    // the instance ids, so the same scene always hears the same sequence.
    const uint64_t step = stepCount_;
    newPairs_.clear();
    std::vector<Pair>& pairs = pairs_.pairs();
    for (const Pair& p : current_) {
        uint32_t i = pairs_.Find(p.idLo, p.idHi);
        if (i == PairTable::kNone) {
            newPairs_.push_back(p);
        } else {
            pairs[i].seen = step;
        }
    }
    events_.clear();
    for (const Pair& p : pairs) {
        if (p.seen == step) continue;
        events_.push_back({EventKind::Exit, p});
        if (Resolve(p.slotLo, p.idLo)) --records_[p.slotLo].pairCount;
        if (Resolve(p.slotHi, p.idHi)) --records_[p.slotHi].pairCount;
    }
    std::sort(newPairs_.begin(), newPairs_.end(), [](const Pair& a, const Pair& b) {
        return a.idLo != b.idLo ? a.idLo < b.idLo : a.idHi < b.idHi;
    });
    for (Pair& p : newPairs_) {
        p.seen = step;
        events_.push_back({EventKind::Enter, p});
        ++records_[p.slotLo].pairCount;
        ++records_[p.slotHi].pairCount;
    }
    size_t before = pairs.size();
    // The pairs that go on keep their order at the front: they are the stays, read from the table itself
    // (nothing changes it until the next step).
    std::erase_if(pairs, [step](const Pair& p) { return p.seen != step; });
    stayCount_ = pairs.size();
    pairs.insert(pairs.end(), newPairs_.begin(), newPairs_.end());
    if (pairs.size() != before || !newPairs_.empty()) pairs_.Rebuild();
}

void PhysicsWorld::DeliverEvents() {
    // events_ is this step's snapshot: handlers may destroy, deactivate, move or create anything. Each side
    // is looked up again before its call.
    for (size_t k = 0; k < events_.size(); ++k) {
        const Event e = events_[k];
        Deliver(e.kind, e.pair.slotLo, e.pair.idLo, e.pair.slotHi, e.pair.idHi);
        Deliver(e.kind, e.pair.slotHi, e.pair.idHi, e.pair.slotLo, e.pair.idLo);
    }
    const std::vector<Pair>& pairs = pairs_.pairs();
    for (size_t k = 0; k < stayCount_; ++k) {
        const Pair p = pairs[k];
        if (!StayUnheard(p.slotLo, p.idLo)) Deliver(EventKind::Stay, p.slotLo, p.idLo, p.slotHi, p.idHi);
        if (!StayUnheard(p.slotHi, p.idHi)) Deliver(EventKind::Stay, p.slotHi, p.idHi, p.slotLo, p.idLo);
    }
}

bool PhysicsWorld::StayUnheard(uint32_t slot, uint64_t id) const {
    // Most pairs stay together for many steps and nobody on either side hears it.
    if (slot >= records_.size()) return false;
    const Record& r = records_[slot];
    return r.collider && r.id == id && r.listenersEpoch == World::componentsEpoch() &&
           !(r.hears & HearBit(static_cast<int>(EventKind::Stay)));
}

void PhysicsWorld::Deliver(EventKind kind, uint32_t selfSlot, uint64_t selfId, uint32_t otherSlot,
                           uint64_t otherId) {
    // An object waiting to be destroyed counts as gone: it hears nothing, and nobody newly meets it (a coin
    // taken by one car is not handed to the next one in the same step). Survivors still get its exit.
    Collider* self = Resolve(selfSlot, selfId);
    if (self && kind != EventKind::Exit) {
        // Most pairs stay together for many steps and nobody on either side hears it: known without a look
        // at the object while its components stay the same.
        const Record& r = records_[selfSlot];
        if (r.listenersEpoch == World::componentsEpoch() && !(r.hears & HearBit(static_cast<int>(kind))))
            return;
    }
    GameObject* go = self ? &self->gameObject() : nullptr;
    if (!self && kind == EventKind::Exit) {
        // Only the collider was destroyed: its object still hears of the pairs it left.
        auto it = std::find_if(departedNow_.begin(), departedNow_.end(),
                               [selfId](const Departed& d) { return d.id == selfId; });
        if (it != departedNow_.end()) go = it->object.get();
    }
    if (!go || go->destroyPending()) return;
    // Most pairs stay together for many steps and nobody on either side hears it.
    if (self && kind != EventKind::Exit) {
        const auto heard = Listeners(selfSlot, *go);
        if (std::none_of(heard.begin(), heard.end(), [kind](const Behaviour* b) { return Hears(*b, kind); }))
            return;
    }
    Collider* other = Resolve(otherSlot, otherId);
    if (kind != EventKind::Exit) {
        if (!other || other->gameObject().destroyPending()) return;
    } else if (!other) {
        other = GhostFor(otherId);
        if (!other) return;
    }
    if (!self) {
        go->BroadcastTriggerExit(*other);
        return;
    }
    // A copy: handlers may add components (rebuilding the cache) or colliders (moving the records).
    const auto cached = Listeners(selfSlot, *go);
    if (cached.empty()) return;
    Behaviour* few[ListenerCache::kRoom];
    std::vector<Behaviour*> many;
    Behaviour** list = few;
    if (cached.size() > std::size(few)) {
        many.assign(cached.begin(), cached.end());
        list = many.data();
    } else {
        std::copy(cached.begin(), cached.end(), few);
    }
    const size_t count = cached.size();
    Ref<Collider> ghost;
    if (!Resolve(otherSlot, otherId)) ghost = Ref<Collider>(other);
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = list[i];
        if (!Hears(*b, kind) || !b->isActiveAndEnabled()) continue;
        switch (kind) {
            case EventKind::Enter:
                SafeCall("OnTriggerEnter", [&] { b->OnTriggerEnter(*other); });
                break;
            case EventKind::Stay:
                SafeCall("OnTriggerStay", [&] { b->OnTriggerStay(*other); });
                break;
            case EventKind::Exit:
                SafeCall("OnTriggerExit", [&] { b->OnTriggerExit(*other); });
                break;
        }
        // A handler that destroyed either object at once ends this delivery: the rest would be handed freed
        // memory.
        if (!Resolve(selfSlot, selfId)) return;
        if (ghost ? !ghost.get() : !Resolve(otherSlot, otherId)) return;
    }
}

bool PhysicsWorld::Hears(const Behaviour& b, EventKind kind) {
    switch (kind) {
        case EventKind::Enter:
            return b.hooks().triggerEnter;
        case EventKind::Stay:
            return b.hooks().triggerStay;
        case EventKind::Exit:
            return b.hooks().triggerExit;
    }
    return false;
}

std::span<Behaviour* const> PhysicsWorld::Listeners(uint32_t slot, const GameObject& go) {
    // Looked at again only after a component was added or removed somewhere (World::componentsEpoch).
    Record& r = records_[slot];
    ListenerCache& cache = listenerCaches_[slot];
    const auto& components = go.components();
    const uint64_t epoch = World::componentsEpoch();
    if (r.listenersEpoch != epoch) {
        r.listenersEpoch = epoch;
        const uint64_t* ids = cache.big() ? cache.moreIds.data() : cache.ids;
        bool same = components.size() == cache.idCount;
        for (size_t i = 0; same && i < components.size(); ++i)
            same = components[i]->GetInstanceID() == ids[i];
        if (!same) {
            cache.idCount = static_cast<uint32_t>(components.size());
            cache.listenerCount = 0;
            uint64_t* idOut = cache.ids;
            Behaviour** listenerOut = cache.listeners;
            if (cache.big()) {
                cache.moreIds.resize(components.size());
                cache.moreListeners.resize(components.size());
                idOut = cache.moreIds.data();
                listenerOut = cache.moreListeners.data();
            }
            r.hears = 0;
            for (size_t i = 0; i < components.size(); ++i) {
                idOut[i] = components[i]->GetInstanceID();
                if (auto* b = dynamic_cast<Behaviour*>(components[i].get())) {
                    listenerOut[cache.listenerCount++] = b;
                    for (auto kind : {EventKind::Enter, EventKind::Stay, EventKind::Exit})
                        if (Hears(*b, kind)) r.hears |= HearBit(static_cast<int>(kind));
                }
            }
        }
    }
    return {cache.big() ? cache.moreListeners.data() : cache.listeners, cache.listenerCount};
}

Collider* PhysicsWorld::GhostFor(uint64_t id) {
    // The survivor of a destroyed collider's pair gets its exit with a stand-in: an inactive object of the
    // same name, tag and layer holding a disabled collider of the same shape where it was last seen. It is
    // destroyed right after this step's events; its other components are gone with the original.
    for (auto& [gid, ref] : ghosts_) {
        if (gid == id) return ref.get();
    }
    auto it = std::find_if(departedNow_.begin(), departedNow_.end(),
                           [id](const Departed& d) { return d.id == id; });
    if (it == departedNow_.end()) return nullptr;
    GameObject& go = GameObject::Create(it->name, false);
    go.setTag(it->tag);
    go.setLayer(it->layer);
    go.transform().setPosition(it->shape.center);
    Collider* c;
    if (it->shape.kind == WorldShape::Kind::Sphere) {
        auto& sphere = go.AddComponent<SphereCollider>();
        sphere.setRadius(it->shape.radius);
        c = &sphere;
    } else {
        go.transform().setRotation(it->shape.rotation);
        auto& box = go.AddComponent<BoxCollider>();
        box.setSize(it->shape.extents * 2.0f);
        c = &box;
    }
    records_[c->slot_].ghost = true;
    c->setEnabled(false);
    c->setIsTrigger(it->trigger);
    ghosts_.push_back({id, Ref<Collider>(c)});
    return c;
}

void PhysicsWorld::DestroyGhosts() {
    if (ghosts_.empty()) return;
    auto ghosts = std::move(ghosts_);
    ghosts_.clear();
    for (auto& [id, ref] : ghosts) {
        if (auto* c = ref.get()) GameObject::DestroyImmediate(c->gameObject());
    }
}

}  // namespace engine
