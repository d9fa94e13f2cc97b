#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "sdk/core/IInitializable.h"

namespace Zendrel::Core {

// The ready flag and one-shot OnInitialized list shared by AInitializable and the initialisable singletons.
// They hold it through a shared pointer so that a dependency wait still running when its owner is destroyed
// only touches this state, never the dead owner.
class InitializationState {
  public:
    bool IsInitialized() const { return _isInitialized.load(std::memory_order_acquire); }
    // True stores the flag, then raises the event; false only clears the flag and keeps the subscribers.
    void SetIsInitialized(bool value);

    InitializedSubscription AddOnInitialized(std::function<void()> callback);
    bool RemoveOnInitialized(InitializedSubscription subscription);
    // Takes every waiting subscriber out of the list, then calls them in subscription order. Each runs under
    // its own catch: a failing one is logged and the ones behind it still run. Subscribers added meanwhile
    // wait for the next transition.
    void InvokeOnInitialized();
    size_t SubscriberCount() const;

    // Waits for every dependency at once, then sets the flag (raising the event). A failed or cancelled wait
    // ends the task in that failure and leaves the flag alone. An empty list makes the state ready at once.
    static engine::Task<> SetInitializedAfterDependenciesAsync(
        std::shared_ptr<InitializationState> state, std::vector<std::shared_ptr<IInitializable>> dependencies,
        engine::CancellationToken cancellationToken);
    // The dependency must outlive the wait (singletons do).
    static engine::Task<> SetInitializedAfterDependencyAsync(std::shared_ptr<InitializationState> state,
                                                             const IInitializable& dependency,
                                                             engine::CancellationToken cancellationToken);

  private:
    std::atomic<bool> _isInitialized{false};
    mutable std::mutex _lock;
    uint64_t _nextId = 1;
    std::vector<std::pair<uint64_t, std::function<void()>>> OnInitialized;
};

}  // namespace Zendrel::Core
