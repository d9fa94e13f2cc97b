#include "engine/core/Behaviour.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::setEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    auto& world = World::Get();
    if (!gameObject().activeInHierarchy() || !awoken_) return;
    if (value) {
        world.OnBehaviourEnabled(*this);
    } else {
        world.OnBehaviourDisabled(*this);
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && IsAlive() && gameObject().activeInHierarchy();
}

void Behaviour::RegisterMethodImpl(std::string name, std::function<void(Behaviour&)> fn) {
    for (auto& m : methods_) {
        if (m.name == name) {
            m.fn = std::move(fn);
            return;
        }
    }
    methods_.push_back({std::move(name), std::move(fn)});
}

const std::function<void(Behaviour&)>* Behaviour::FindMethod(std::string_view name) const {
    for (auto& m : methods_) {
        if (m.name == name) return &m.fn;
    }
    return nullptr;
}

bool Behaviour::HasMethod(std::string_view method) const {
    return FindMethod(method) != nullptr;
}

bool Behaviour::SendMessage(std::string_view method) {
    auto* fn = FindMethod(method);
    if (!fn) return false;
    auto call = *fn;  // the body may register methods
    SafeCall(method, [&] { call(*this); });
    return true;
}

void Behaviour::Invoke(std::string_view method, float delay) {
    InvokeRepeating(method, delay, -1.f);
}

void Behaviour::InvokeRepeating(std::string_view method, float firstDelay, float period) {
    if (!FindMethod(method)) {
        Log::Error("Trying to Invoke method: " + std::string(typeid(*this).name()) + "." +
                   std::string(method) + " couldn't be called.");
        return;
    }
    World::Get().ScheduleTimer(*this, std::string(method), firstDelay, period);
}

void Behaviour::CancelInvoke(std::string_view method) {
    World::Get().CancelTimers(*this, method, false);
}
void Behaviour::CancelInvoke() {
    World::Get().CancelTimers(*this, {}, true);
}
bool Behaviour::IsInvoking(std::string_view method) const {
    return World::Get().HasTimer(*this, method, false);
}
bool Behaviour::IsInvoking() const {
    return World::Get().HasTimer(*this, {}, true);
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) {
    if (!IsAlive() || !gameObject().activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
        return {};
    }
    return CoroutineHandle(World::Get().coroutines().Start(*this, std::move(routine)));
}

void Behaviour::StopCoroutine(const CoroutineHandle& handle) {
    if (handle.State()) World::Get().coroutines().Stop(*handle.State());
}

void Behaviour::StopAllCoroutines() {
    World::Get().coroutines().StopAllOf(*this);
}

}  // namespace engine
