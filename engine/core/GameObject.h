#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

namespace engine {

class Transform;

// A named object in a scene: tag, layer, active flag, a transform and components.
class GameObject : public Object {
  public:
    // Creates an object at the root of the current scene (or under `parent`). `active` false creates it
    // inactive: its components get no hooks until it is activated.
    static GameObject& Create(std::string name = "GameObject", bool active = true,
                              Transform* parent = nullptr);
    static void Destroy(GameObject& object);    // at the end of the frame
    static void Destroy(Component& component);  // at the end of the frame
    static void DestroyImmediate(GameObject& object);
    static void DontDestroyOnLoad(GameObject& object);  // kept across scene loads (its root)
    // Finds an active object by name, or by "a/b/c" path from a root.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    // The same into a list the caller keeps, so that a pass every frame does not allocate.
    template <typename T>
    static void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    // A flag kept up to date on activation and reparenting: asked of every pooled object many times a frame.
    bool activeInHierarchy() const { return activeFlags_ && IsAlive(); }
    void SetActive(bool active);
    bool keptAcrossLoads() const;
    bool destroyPending() const { return destroyPending_; }
    int sceneHandle() const;

    Transform& transform() const { return *transform_; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The same into a list the caller keeps, so that a walk made every so often stops allocating.
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Hook delivery to every enabled behaviour on this object.
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();
    void BroadcastTriggerEnter(Collider& other);
    void BroadcastTriggerStay(Collider& other);
    void BroadcastTriggerExit(Collider& other);
    void BroadcastBecameVisible();
    void BroadcastBecameInvisible();
    // Behaviours here that hear OnBecameVisible/OnBecameInvisible: only their renderers need the render
    // pass's judgement every frame.
    bool hasVisibilityListeners() const { return visibilityListeners_ > 0; }

  private:
    friend class World;
    friend class Transform;
    explicit GameObject(std::string name);

    Component& AttachComponent(std::unique_ptr<Component> component);
    void WarnIfDestroyed(const char* what) const;
    void AttachBehaviour(Behaviour& behaviour, int executionOrder, HookMask hooks,
                         const MethodTable& methods);
    // Runs Awake/OnEnable (or OnDisable) on everything whose activeInHierarchy changed.
    void PropagateActivation(bool nowActive);
    // Recomputes activeInHierarchy for this object and everything below it from the parent's.
    void RefreshActiveFlags();
    void ActivateComponents();
    void DeactivateComponents();
    template <typename F>
    void ForEachBehaviour(F&& fn);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // This object and all its ancestors are active: kept up to date on activation and reparenting, because
    // the frame asks it of every pooled object many times.
    bool activeFlags_ = true;
    bool destroyPending_ = false;
    bool dontDestroyOnLoad_ = false;
    int sceneHandle_ = 0;
    int visibilityListeners_ = 0;
    size_t worldIndex_ = 0;  // place in the world's list
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

namespace detail {
template <typename T>
constexpr HookMask HooksOf() {
    HookMask m;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        m.update = !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
        m.fixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>;
        m.lateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
        m.visibility = !std::is_same_v<decltype(&T::OnBecameVisible), void (Behaviour::*)()> ||
                       !std::is_same_v<decltype(&T::OnBecameInvisible), void (Behaviour::*)()>;
        using TriggerHook = void (Behaviour::*)(Collider&);
        m.triggerEnter = !std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook>;
        m.triggerStay = !std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook>;
        m.triggerExit = !std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook>;
    }
    return m;
}
// A class's named methods, built at its first AddComponent from its static RegisterMethods (see MethodTable).
template <typename T>
const MethodTable& MethodsOf() {
    static const MethodTable table = [] {
        MethodTable m(TypeName<T>());
        if constexpr (requires(MethodTable & t) { T::RegisterMethods(t); }) T::RegisterMethods(m);
        return m;
    }();
    return table;
}
template <typename T>
constexpr int ExecutionOrderOf() {
    if constexpr (requires { T::kExecutionOrder; }) {
        return T::kExecutionOrder;
    } else {
        return 0;
    }
}
// Visits the hierarchy under `root` depth first, in sibling order.
void VisitHierarchy(const GameObject& root, bool includeInactive,
                    const std::function<bool(GameObject&)>& visit);
std::vector<GameObject*> AllGameObjects();
// The world's live objects in creation order, without a copy: not to be held across a destroy or a create.
const std::vector<GameObject*>& LiveObjects();
}  // namespace detail

template <typename T, typename... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        components_.push_back(std::move(component));
        ref.gameObject_ = this;
        AttachBehaviour(ref, detail::ExecutionOrderOf<T>(), detail::HooksOf<T>(), detail::MethodsOf<T>());
    } else {
        AttachComponent(std::move(component));
    }
    return ref;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (auto& c : components_) {
        if (!c->IsAlive()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
        if (!c->IsAlive()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    detail::VisitHierarchy(*this, includeInactive, [&](GameObject& go) {
        found = go.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    detail::VisitHierarchy(*this, includeInactive, [&out](GameObject& go) {
        for (auto& c : go.components_) {
            if (!c->IsAlive()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return true;
    });
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
}

template <typename T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    for (auto* go : detail::LiveObjects()) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (auto* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <typename T>
void GameObject::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) {
    out.clear();
    for (auto* go : detail::LiveObjects()) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        for (auto& c : go->components_) {
            if (!c->IsAlive()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
}

template <typename T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    FindObjectsOfType(out, includeInactive);
    return out;
}

// Component's template members, defined here where GameObject is complete.
template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine

#include "engine/core/Transform.h"

namespace engine {
template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        auto& go = t->gameObject();
        if (!includeInactive && !go.activeInHierarchy()) continue;
        if (auto* c = go.GetComponent<T>()) return c;
    }
    return nullptr;
}
}  // namespace engine
