#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/MethodTable.h"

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

    // Named timers: a method of the class's table (see MethodTable), by name or by the method itself. The
    // second form, Invoke(&ControlaGameplay::Aceleracao, 1.0f), does not compile when misspelt. A timer keeps
    // the method's index; the timers of one behaviour are listed with it, so cancelling and asking touch only
    // its own.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float firstDelay, float period);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;
    template <typename T>
    void Invoke(void (T::*method)(), float delay) {
        Schedule(IndexOf(method), delay, -1.0f);
    }
    template <typename T>
    void InvokeRepeating(void (T::*method)(), float firstDelay, float period) {
        Schedule(IndexOf(method), firstDelay, period);
    }
    template <typename T>
    void CancelInvoke(void (T::*method)()) {
        CancelMethod(methods_->Find(static_cast<MethodTable::Method>(method)));
    }
    template <typename T>
    bool IsInvoking(void (T::*method)()) const {
        const int index = methods_->Find(static_cast<MethodTable::Method>(method));
        return index >= 0 && Invoking(index);
    }

    // Calls a method of the table by name now (animation and widget events bound by name).
    bool SendMessage(std::string_view method);
    bool HasMethod(std::string_view method) const;
    // The class's named methods, built once for the class.
    const MethodTable& methods() const { return *methods_; }

    // Coroutines run on this behaviour and stop when its object is deactivated or destroyed.
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(const CoroutineHandle& handle);
    void StopAllCoroutines();

    int executionOrder() const { return executionOrder_; }
    const HookMask& hooks() const { return hooks_; }

  protected:
    Behaviour();

  private:
    friend class CoroutineScheduler;
    friend class GameObject;
    friend class World;
    static constexpr uint32_t kNoTimer = UINT32_MAX;

    template <typename T>
    int IndexOf(void (T::*method)()) const {
        static_assert(std::is_base_of_v<Behaviour, T>, "a method of a behaviour");
        const int index = methods_->Find(static_cast<MethodTable::Method>(method));
        if (index < 0) LogNotInTable();
        return index;
    }
    void Schedule(int method, float firstDelay, float period);
    void CancelMethod(int method);
    bool Invoking(int method) const;
    void LogNotInTable() const;

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool startQueued_ = false;
    bool coroutinesStarted_ = false;  // never one started: stopping all of them is a no-op
    int executionOrder_ = 0;
    uint32_t hookPlace_[3] = {};  // places in the world's update, fixed-update and late-update lists
    uint64_t creationOrder_ = 0;
    HookMask hooks_;
    const MethodTable* methods_;
    uint32_t firstTimer_ = kNoTimer;  // this behaviour's timers, linked through the world's timer pool
};

}  // namespace engine

#include "engine/core/GameObject.h"
