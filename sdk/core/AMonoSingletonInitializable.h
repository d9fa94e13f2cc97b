/*
 * Adds a start-up state to a scene singleton by forwarding the IInitializable calls to a shared
 * InitializationState. A derived class marks itself ready with SetIsInitialized or hands its
 * dependencies to one of the waits, which receive the state and not the component.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "sdk/core/AMonoSingleton.h"
#include "sdk/core/IInitializable.h"
#include "sdk/core/InitializationState.h"

namespace Zendrel::Core {

// A singleton scene component with a start-up state (the ad manager). Its dependency waits may outlive the
// component: they only touch the shared state.
template <typename T>
class AMonoSingletonInitializable : public AMonoSingleton<T>, public virtual IInitializable {
  public:
    bool IsInitialized() const override { return _initialization->IsInitialized(); }
    InitializedSubscription AddOnInitialized(std::function<void()> callback) override {
        // The subscription comes from this object's own state, so give it back to
        // RemoveOnInitialized on the same object.
        return _initialization->AddOnInitialized(std::move(callback));
    }
    bool RemoveOnInitialized(InitializedSubscription subscription) override {
        return _initialization->RemoveOnInitialized(subscription);
    }

  protected:
    AMonoSingletonInitializable() = default;

    // True raises OnInitialized, once per subscriber; false clears the flag without telling
    // anyone.
    void SetIsInitialized(bool value) { _initialization->SetIsInitialized(value); }
    void InvokeOnInitialized() { _initialization->InvokeOnInitialized(); }
    // The dependency must outlive the wait; the shared form keeps it alive.
    engine::Task<> SetInitializedAfterDependencyAsync(const IInitializable& dependency,
                                                      engine::CancellationToken cancellationToken = {}) {
        return InitializationState::SetInitializedAfterDependencyAsync(_initialization, dependency,
                                                                       std::move(cancellationToken));
    }
    // Chosen for a shared_ptr argument; passing *dependency instead picks the reference overload
    // and gives up the shared ownership.
    engine::Task<> SetInitializedAfterDependencyAsync(std::shared_ptr<IInitializable> dependency,
                                                      engine::CancellationToken cancellationToken = {}) {
        return InitializationState::SetInitializedAfterDependenciesAsync(
            _initialization, {std::move(dependency)}, std::move(cancellationToken));
    }
    engine::Task<> SetInitializedAfterDependenciesAsync(
        std::vector<std::shared_ptr<IInitializable>> dependencies,
        engine::CancellationToken cancellationToken = {}) {
        return InitializationState::SetInitializedAfterDependenciesAsync(
            _initialization, std::move(dependencies), std::move(cancellationToken));
    }

  private:
    // Private and never replaced, so the forwarding methods need no null test. A component created
    // after the old one was destroyed gets a new state: readiness and subscribers do not carry
    // over.
    std::shared_ptr<InitializationState> _initialization = std::make_shared<InitializationState>();
};

}  // namespace Zendrel::Core
