#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace engine {

class Collider;
class World;

// Which per-frame hooks a class overrides, found at AddComponent<T> so that the frame loop visits only those.
struct HookMask {
    bool update = false;
    bool fixedUpdate = false;
    bool lateUpdate = false;
    bool visibility = false;  // OnBecameVisible or OnBecameInvisible
    bool triggerEnter = false;
    bool triggerStay = false;
    bool triggerExit = false;
};

// A script: a component with an enabled flag and the engine's hooks.
class Behaviour : public Component {
  public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    // Named timers. Methods are found by name in the class's registry (see RegisterMethod).
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float firstDelay, float period);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;

    // Calls a registered method by name now (animation and tween events bound by name).
    bool SendMessage(std::string_view method);
    bool HasMethod(std::string_view method) const;

    // Coroutines run on this behaviour and stop when its object is deactivated or destroyed.
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(const CoroutineHandle& handle);
    void StopAllCoroutines();

    // Registers a named method for Invoke and SendMessage. Classes call it from their constructor, or
    // override RegisterMethods; both are per instance but cheap (a pointer per method).
    template <typename T>
    void RegisterMethod(std::string name, void (T::*method)()) {
        RegisterMethodImpl(std::move(name), [method](Behaviour& self) { (static_cast<T&>(self).*method)(); });
    }

    int executionOrder() const { return executionOrder_; }
    const HookMask& hooks() const { return hooks_; }

  protected:
    Behaviour() = default;

  private:
    friend class GameObject;
    friend class World;
    void RegisterMethodImpl(std::string name, std::function<void(Behaviour&)> fn);
    const std::function<void(Behaviour&)>* FindMethod(std::string_view name) const;

    struct NamedMethod {
        std::string name;
        std::function<void(Behaviour&)> fn;
    };

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool startQueued_ = false;
    int executionOrder_ = 0;
    uint64_t creationOrder_ = 0;
    HookMask hooks_;
    std::vector<NamedMethod> methods_;
};

}  // namespace engine

#include "engine/core/GameObject.h"
