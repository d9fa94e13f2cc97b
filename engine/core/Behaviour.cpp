/*
 * Implements the script side of a behaviour: its enabled flag, named timers and coroutines. Method
 * names are resolved to indices in the class's MethodTable, and timers are then handed to the
 * World by index. The World also holds the coroutine scheduler and is told when an awoken, active
 * behaviour is switched on or off.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/World.h"

namespace engine {

namespace {
const MethodTable kNoMethods("engine::Behaviour");
}

// Starts with a placeholder table, so lookups through methods_ need no null check.
Behaviour::Behaviour() : methods_(&kNoMethods) {}

Behaviour::~Behaviour() {
    if (firstTimer_ != kNoTimer) {
        // Find() may return null, in which case there are no timers left to release.
        if (auto* world = EngineState<World>::Find()) world->ReleaseTimersOf(*this);
    }
}

void Behaviour::setEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    auto& world = World::Get();
    // The flag is stored even when the object is inactive or not yet awoken; only the notification
    // to the world is skipped.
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

bool Behaviour::HasMethod(std::string_view method) const {
    return methods_->Find(method) >= 0;
}

bool Behaviour::SendMessage(std::string_view method) {
    const int index = methods_->Find(method);
    if (index < 0) return false;
    const MethodTable::Entry& entry = (*methods_)[index];
    // The result reports that the name was found, not how the call went.
    SafeCall(entry.name, [&] { (this->*entry.method)(); });
    return true;
}

void Behaviour::Invoke(std::string_view method, float delay) {
    // A one-shot timer takes the repeating path with a period of -1.
    InvokeRepeating(method, delay, -1.f);
}

void Behaviour::InvokeRepeating(std::string_view method, float firstDelay, float period) {
    const int index = methods_->Find(method);
    if (index < 0) {
        Log::Error("Trying to Invoke method: " + std::string(methods_->className()) + "." +
                   std::string(method) + " couldn't be called.");
        return;
    }
    Schedule(index, firstDelay, period);
}

void Behaviour::LogNotInTable() const {
    Log::Error("Trying to Invoke a method of " + std::string(methods_->className()) +
               " that its RegisterMethods does not name; it couldn't be called.");
}

void Behaviour::Schedule(int method, float firstDelay, float period) {
    // A negative index comes from a failed lookup that IndexOf has already logged, so it is
    // dropped silently here.
    if (method < 0 || !detail::OnMainThread("Invoke")) return;
    if (!IsAlive()) {
        Log::Error("Invoke on a destroyed " + std::string(methods_->className()) + "; ignored");
        return;
    }
    World::Get().ScheduleTimer(*this, method, firstDelay, period);
}

void Behaviour::CancelMethod(int method) {
    // An unknown method gives a negative index, which must not reach the world as if it were a
    // method.
    if (method >= 0) World::Get().CancelTimers(*this, method);
}

bool Behaviour::Invoking(int method) const {
    return World::Get().HasTimer(*this, method);
}

void Behaviour::CancelInvoke(std::string_view method) {
    CancelMethod(methods_->Find(method));
}
void Behaviour::CancelInvoke() {
    World::Get().CancelTimers(*this, World::kAnyMethod);
}
bool Behaviour::IsInvoking(std::string_view method) const {
    const int index = methods_->Find(method);
    return index >= 0 && Invoking(index);
}
bool Behaviour::IsInvoking() const {
    return World::Get().HasTimer(*this, World::kAnyMethod);
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) {
    // Only the object's state matters: a disabled behaviour on an active object can still start a
    // coroutine. On failure the caller gets an empty handle, which StopCoroutine accepts and
    // ignores.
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
