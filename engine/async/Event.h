#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/async/SubscriptionToken.h"
#include "engine/core/Log.h"

namespace engine {

// Ordered subscribers with identity. Subscribing and unsubscribing are thread-safe. An invocation runs over a
// snapshot taken when it starts, in subscription order: handlers added meanwhile run from the next
// invocation, and handlers removed meanwhile that have not run yet are skipped. A handler's exception is
// logged at exception level and the next handler runs. The list is immutable and shared: a change makes a
// new one, an invocation only holds the current one, so invoking copies nothing.
template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    SubscriptionToken Subscribe(Handler handler) {
        if (!handler) return {};
        auto slot = std::make_shared<Slot>(detail::NextSubscriptionId(), std::move(handler));
        SubscriptionToken token(slot->id);
        std::shared_ptr<const Slots> old;
        std::lock_guard lock(mutex_);
        auto next = slots_ ? std::make_shared<Slots>(*slots_) : std::make_shared<Slots>();
        next->push_back(std::move(slot));
        old = std::exchange(slots_, std::move(next));
        return token;
    }
    // False when the token is not (or no longer) subscribed here.
    bool Unsubscribe(SubscriptionToken token) {
        if (!token) return false;
        std::shared_ptr<const Slots> old;
        std::lock_guard lock(mutex_);
        if (!slots_) return false;
        for (size_t i = 0; i < slots_->size(); ++i) {
            const auto& slot = (*slots_)[i];
            if (slot->id != token.id_) continue;
            slot->live.store(false, std::memory_order_release);
            auto next = std::make_shared<Slots>(*slots_);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            old = std::exchange(slots_, std::move(next));
            return true;
        }
        return false;
    }
    SubscriptionToken operator+=(Handler handler) { return Subscribe(std::move(handler)); }
    bool operator-=(SubscriptionToken token) { return Unsubscribe(token); }

    void Invoke(Args... args) const { Run("Event.Invoke", args...); }
    // The name the SDK uses where a handler's failure must not stop the others (Invoke behaves the same).
    void SafeInvoke(Args... args) const { Run("Event.SafeInvoke", args...); }
    void operator()(Args... args) const { Run("Event.Invoke", args...); }

    size_t Count() const {
        std::lock_guard lock(mutex_);
        return slots_ ? slots_->size() : 0;
    }
    void Clear() {
        std::shared_ptr<const Slots> removed;
        {
            std::lock_guard lock(mutex_);
            removed.swap(slots_);
        }
        if (!removed) return;
        for (auto& s : *removed)
            s->live.store(false, std::memory_order_release);
    }

  private:
    struct Slot {
        Slot(uint64_t i, Handler h) : id(i), fn(std::move(h)) {}
        const uint64_t id;
        const Handler fn;
        std::atomic<bool> live{true};
    };

    using Slots = std::vector<std::shared_ptr<Slot>>;

    void Run(std::string_view where, Args&... args) const {
        std::shared_ptr<const Slots> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = slots_;
        }
        if (!snapshot) return;
        for (const auto& slot : *snapshot) {
            if (!slot->live.load(std::memory_order_acquire)) continue;
            SafeCall(where, [&] { slot->fn(args...); });
        }
    }

    mutable std::mutex mutex_;
    std::shared_ptr<const Slots> slots_;  // null until the first subscription
};

}  // namespace engine
