/*
 * Keeps a ready flag and the callbacks waiting for it. Setting the flag to true empties the list
 * and calls what was in it; the dependency tasks end in the same call once their waits succeed.
 * The mutex guards the list and the id counter, the flag is atomic, and callbacks run with the
 * mutex released, so they may subscribe or remove again.
 */
#include "sdk/core/InitializationState.h"

#include <stdexcept>

#include "engine/async/WhenAll.h"
#include "engine/core/Log.h"
#include "sdk/core/IInitializableExtensions.h"

namespace Zendrel::Core {

void InitializationState::SetIsInitialized(bool value) {
    // Stored before the event is raised: RunOnInitialized looks at the flag again after
    // subscribing, and in the opposite order a callback added between the two steps would be
    // missed and left waiting.
    _isInitialized.store(value, std::memory_order_release);
    if (value) InvokeOnInitialized();
}

InitializedSubscription InitializationState::AddOnInitialized(std::function<void()> callback) {
    if (!callback) return {};
    std::lock_guard lock(_lock);
    // Ids start at 1, since 0 marks an empty subscription.
    const uint64_t id = _nextId++;
    OnInitialized.emplace_back(id, std::move(callback));
    return InitializedSubscription(id);
}

bool InitializationState::RemoveOnInitialized(InitializedSubscription subscription) {
    if (!subscription) return false;
    std::function<void()> removed;  // destroyed outside the lock
    std::lock_guard lock(_lock);
    for (auto it = OnInitialized.begin(); it != OnInitialized.end(); ++it) {
        if (it->first == subscription.Id()) {
            removed = std::move(it->second);
            OnInitialized.erase(it);
            return true;
        }
    }
    return false;
}

void InitializationState::InvokeOnInitialized() {
    std::vector<std::pair<uint64_t, std::function<void()>>> subscribers;
    {
        std::lock_guard lock(_lock);
        // From here RemoveOnInitialized returns false even for a callback that has not had its
        // turn yet.
        subscribers.swap(OnInitialized);
    }
    for (auto& [id, callback] : subscribers)
        engine::SafeCall("OnInitialized", callback);
}

size_t InitializationState::SubscriberCount() const {
    std::lock_guard lock(_lock);
    return OnInitialized.size();
}

engine::Task<> InitializationState::SetInitializedAfterDependenciesAsync(
    std::shared_ptr<InitializationState> state, std::vector<std::shared_ptr<IInitializable>> dependencies,
    engine::CancellationToken cancellationToken) {
    std::vector<engine::Task<>> waits;
    waits.reserve(dependencies.size());
    // Checked in a pass of its own, so a missing entry fails before any wait is created.
    for (const auto& dependency : dependencies) {
        if (!dependency)
            throw std::invalid_argument("SetInitializedAfterDependenciesAsync: missing dependency");
    }
    for (const auto& dependency : dependencies) {
        waits.push_back(IInitializableExtensions::WaitUntilInitialized(dependency, cancellationToken));
    }
    co_await engine::WhenAll(waits);
    state->SetIsInitialized(true);
}

engine::Task<> InitializationState::SetInitializedAfterDependencyAsync(
    std::shared_ptr<InitializationState> state, const IInitializable& dependency,
    engine::CancellationToken cancellationToken) {
    co_await IInitializableExtensions::WaitUntilInitialized(dependency, std::move(cancellationToken));
    state->SetIsInitialized(true);
}

}  // namespace Zendrel::Core
