/*
 * Builds scene objects, works out which are active and calls their behaviours' hooks when that
 * changes. An object is active when it and all its ancestors are switched on; RefreshActiveFlags
 * caches that in activeFlags_ for a whole subtree, and PropagateActivation then walks the same
 * tree to wake, enable or disable behaviours. World holds the object list, the destroy queue and
 * the activation batch. Hooks may destroy, reparent or add things midway, so the walks check the
 * state again as they go.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, bool active, Transform* parent) {
    detail::OnMainThread("GameObject::Create");
    auto& world = World::Get();
    auto* go = new GameObject(std::move(name));
    go->activeSelf_ = active;
    go->activeFlags_ = active;
    go->sceneHandle_ = world.activeScene();
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = go;
    go->transform_ = transform.get();
    go->components_.push_back(std::move(transform));
    world.Register(go);
    if (parent) go->transform_->SetParent(parent, false);
    return *go;
}

// Only queued: Engine::Step flushes destroyed objects after the end-of-frame waits, while
// DestroyImmediate goes to DestroyNow within the call.
void GameObject::Destroy(GameObject& object) {
    if (!detail::OnMainThread("GameObject::Destroy")) return;
    World::Get().QueueDestroy(object);
}
void GameObject::Destroy(Component& component) {
    if (!detail::OnMainThread("GameObject::Destroy")) return;
    World::Get().QueueDestroy(component);
}

void GameObject::DestroyImmediate(GameObject& object) {
    if (!detail::OnMainThread("GameObject::DestroyImmediate")) return;
    World::Get().DestroyNow(object);
}

void GameObject::DontDestroyOnLoad(GameObject& object) {
    // Marked on the root, where keptAcrossLoads and sceneHandle look, so marking a child keeps its
    // whole tree.
    auto& root = object.transform().root().gameObject();
    root.dontDestroyOnLoad_ = true;
    root.sceneHandle_ = World::kDontDestroyOnLoadScene;
}

bool GameObject::keptAcrossLoads() const {
    return const_cast<GameObject*>(this)->transform().root().gameObject().dontDestroyOnLoad_;
}

// An object's own sceneHandle_ counts only while it is a root: a child made in one scene and moved
// under a kept root reports kDontDestroyOnLoadScene.
int GameObject::sceneHandle() const {
    return const_cast<GameObject*>(this)->transform().root().gameObject().sceneHandle_;
}

void GameObject::setLayer(int layer) {
    if (layer_ == layer) return;
    layer_ = layer;
    World::BumpLayerEpoch();
}

void GameObject::RefreshActiveFlags() {
    const Transform* parent = transform_->parent();
    const bool was = activeFlags_;
    // Parents come before children because each flag is built from the parent's. With the parent
    // off, a child whose activeSelf_ is true gets false; once the parent is on it gets true, its
    // activeSelf_ unchanged.
    activeFlags_ = activeSelf_ && (!parent || parent->gameObject().activeFlags_);
    if (activeFlags_ != was) World::BumpActivityEpoch();
    for (auto* child : transform_->children())
        child->gameObject().RefreshActiveFlags();
}

void GameObject::SetActive(bool active) {
    if (!detail::OnMainThread("GameObject::SetActive")) return;
    if (!IsAlive()) {
        Log::Error("SetActive on '" + name_ + "', which is destroyed; ignored");
        return;
    }
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    // The whole subtree has its new flags before the first hook runs, so hooks see one consistent
    // state.
    RefreshActiveFlags();
    bool now = activeInHierarchy();
    // Under an inactive parent both are false, and the change of activeSelf_ calls no hooks.
    if (was != now) PropagateActivation(now);
}

template <typename F>
void GameObject::ForEachBehaviour(F&& fn) {
    // Index loop: hooks may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(components_[i].get());
        if (b && b->IsAlive()) fn(*b);
    }
}

void GameObject::ActivateComponents() {
    auto& world = World::Get();
    ForEachBehaviour([&](Behaviour& b) {
        if (!IsAlive() || destroyPending_ || !activeInHierarchy()) return;
        if (world.InActivationBatch() && !b.awoken_) return;  // woken when the batch closes
        if (!b.awoken_) {
            // Set before the call, so an Awake that switches its object off and on is not run
            // twice.
            b.awoken_ = true;
            SafeCall("Awake", [&] { b.Awake(); });
            // An object that destroyed itself in Awake gets nothing more.
            if (destroyPending_ || !b.IsAlive() || !activeInHierarchy()) return;
        }
        if (b.enabled_ && !b.enabledCalled_) world.OnBehaviourEnabled(b);
    });
}

void GameObject::DeactivateComponents() {
    auto& world = World::Get();
    ForEachBehaviour([&](Behaviour& b) {
        if (b.enabledCalled_) world.OnBehaviourDisabled(b);
        // After the disable call, so routines started during it are stopped too.
        world.coroutines().StopAllOf(b);
    });
}

void GameObject::PropagateActivation(bool nowActive) {
    if (nowActive) {
        ActivateComponents();
    } else {
        DeactivateComponents();
    }
    // Children copied first: a hook may reparent. Most objects have a few, copied on the stack.
    const auto& live = transform_->children();
    Transform* few[16];
    std::vector<Transform*> many;
    Transform** children = few;
    // Counted after this object's own hooks, so children they added are included. Up to 16 fit the
    // stack array; 17 go to the vector.
    const size_t count = live.size();
    if (count > std::size(few)) {
        many = live;
        children = many.data();
    } else {
        std::copy(live.begin(), live.end(), few);
    }
    for (size_t i = 0; i < count; ++i) {
        auto& go = children[i]->gameObject();
        // A child with activeSelf_ off was inactive before and stays so, with everything below it:
        // no hook is due there.
        if (go.activeSelf_ && go.IsAlive()) go.PropagateActivation(nowActive);
    }
}

// Only reports: the callers attach the component all the same.
void GameObject::WarnIfDestroyed(const char* what) const {
    if (!IsAlive()) Log::Error(std::string(what) + " on '" + name_ + "', which is destroyed: it stays inert");
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
    detail::OnMainThread("AddComponent");
    WarnIfDestroyed("AddComponent");
    component->gameObject_ = this;
    components_.push_back(std::move(component));
    World::BumpComponentsEpoch();
    return *components_.back();
}

// Fills in b's order, hooks and methods before Awake can run. It does not put b in components_,
// and ForEachBehaviour reaches only what is there.
void GameObject::AttachBehaviour(Behaviour& b, int executionOrder, HookMask hooks,
                                 const MethodTable& methods) {
    detail::OnMainThread("AddComponent");
    WarnIfDestroyed("AddComponent");
    auto& world = World::Get();
    World::BumpComponentsEpoch();
    b.executionOrder_ = executionOrder;
    b.hooks_ = hooks;
    // Only the address is kept, so the table must outlive the behaviour.
    b.methods_ = &methods;
    if (hooks.visibility) {
        ++visibilityListeners_;
        World::BumpVisibilityEpoch();
    }
    b.creationOrder_ = ++world.creationCounter_;
    if (world.InActivationBatch()) {
        world.batchPending_.push_back(Ref<Behaviour>(&b));
        return;
    }
    // On an inactive object Awake waits: awoken_ stays false and ActivateComponents calls it at
    // the first activation.
    if (activeInHierarchy()) {
        b.awoken_ = true;
        SafeCall("Awake", [&] { b.Awake(); });
        if (destroyPending_ || !b.IsAlive() || !activeInHierarchy()) return;
        if (b.enabled_) world.OnBehaviourEnabled(b);
    }
}

void GameObject::BroadcastApplicationPause(bool paused) {
    ForEachBehaviour([&](Behaviour& b) {
        if (b.isActiveAndEnabled()) SafeCall("OnApplicationPause", [&] { b.OnApplicationPause(paused); });
    });
}
void GameObject::BroadcastApplicationQuit() {
    ForEachBehaviour([&](Behaviour& b) {
        if (b.isActiveAndEnabled()) SafeCall("OnApplicationQuit", [&] { b.OnApplicationQuit(); });
    });
}

// Name is pasted whole, so its parameter must have the name that Call uses, and the SafeCall label
// includes the parameter list, as in "BroadcastTriggerStay(Collider& other)".
#define BRIMVALE_BROADCAST(Name, Call)                                    \
    void GameObject::Name {                                               \
        ForEachBehaviour([&](Behaviour& b) {                              \
            if (b.isActiveAndEnabled()) SafeCall(#Name, [&] { b.Call; }); \
        });                                                               \
    }
BRIMVALE_BROADCAST(BroadcastTriggerEnter(Collider& other), OnTriggerEnter(other))
BRIMVALE_BROADCAST(BroadcastTriggerStay(Collider& other), OnTriggerStay(other))
BRIMVALE_BROADCAST(BroadcastTriggerExit(Collider& other), OnTriggerExit(other))
BRIMVALE_BROADCAST(BroadcastBecameVisible(), OnBecameVisible())
BRIMVALE_BROADCAST(BroadcastBecameInvisible(), OnBecameInvisible())
#undef BRIMVALE_BROADCAST

GameObject* GameObject::Find(std::string_view nameOrPath) {
    // A plain name matches any active object; a path must start at a root. "Ship/Hull/Gun" splits
    // into the root name "Ship" and "Hull/Gun", looked up from that root's transform.
    auto slash = nameOrPath.find('/');
    auto& world = World::Get();
    if (slash == std::string_view::npos) {
        for (auto* go : world.objects()) {
            if (go->IsAlive() && go->activeInHierarchy() && go->name_ == nameOrPath) return go;
        }
        return nullptr;
    }
    auto head = nameOrPath.substr(0, slash);
    auto rest = nameOrPath.substr(slash + 1);
    for (auto* go : world.objects()) {
        if (!go->IsAlive() || go->transform_->parent() || go->name_ != head) continue;
        // Several roots may share the name, so a miss goes on to the next one.
        if (auto* t = go->transform_->Find(rest); t && t->gameObject().activeInHierarchy())
            return &t->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (auto* go : World::Get().objects()) {
        if (go->IsAlive() && go->activeInHierarchy() && go->tag_ == tag) return go;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (auto* go : World::Get().objects()) {
        if (go->IsAlive() && go->activeInHierarchy() && go->tag_ == tag) out.push_back(go);
    }
    return out;
}

namespace detail {

namespace {
// A plain recursion: a std::function holding the walk would take the heap on every call.
bool Walk(const Transform& t, bool includeInactive, const std::function<bool(GameObject&)>& visit) {
    auto& go = t.gameObject();
    // Returning true skips only this subtree; a false from visit is passed up through every level
    // and ends the whole walk.
    if (!go.IsAlive()) return true;
    if (!includeInactive && !go.activeInHierarchy()) return true;
    if (!visit(go)) return false;
    // Iterates the live child list, so visit must not add, remove or reparent children of an
    // object being walked.
    for (auto* child : t.children()) {
        if (!Walk(*child, includeInactive, visit)) return false;
    }
    return true;
}
}  // namespace

void VisitHierarchy(const GameObject& root, bool includeInactive,
                    const std::function<bool(GameObject&)>& visit) {
    Walk(root.transform(), includeInactive, visit);
}

const std::vector<GameObject*>& LiveObjects() {
    // Unfiltered and by reference: destroyed objects still listed show up, and the list can change
    // while a caller holds it. AllGameObjects returns a filtered copy.
    return World::Get().objects();
}

std::vector<GameObject*> AllGameObjects() {
    std::vector<GameObject*> out;
    for (auto* go : World::Get().objects()) {
        if (go->IsAlive()) out.push_back(go);
    }
    return out;
}

}  // namespace detail
}  // namespace engine
