#pragma once

#include <cstdint>
#include <functional>

namespace Zendrel::Core {

// Identity of one OnInitialized subscription, for unsubscribing. Empty when nothing was subscribed.
class InitializedSubscription {
  public:
    InitializedSubscription() = default;
    explicit InitializedSubscription(uint64_t id) : _id(id) {}
    explicit operator bool() const { return _id != 0; }
    uint64_t Id() const { return _id; }
    bool operator==(const InitializedSubscription&) const = default;

  private:
    uint64_t _id = 0;
};

// Everything with a start-up state: a ready flag and a one-shot event raised when it turns true.
// Implementations inherit it virtually, since a class may get it both from a base and from an interface.
class IInitializable {
  public:
    virtual ~IInitializable() = default;

    virtual bool IsInitialized() const = 0;
    // The callback runs at most once, on the first transition to ready after it subscribed, on the thread
    // that makes the transition. Safe from any thread.
    virtual InitializedSubscription AddOnInitialized(std::function<void()> callback) = 0;
    // False when the subscription is no longer waiting (it ran, or was removed).
    virtual bool RemoveOnInitialized(InitializedSubscription subscription) = 0;
};

}  // namespace Zendrel::Core
