/*
 * Joins the on-demand creation of ASingleton with a start-up state kept in a shared
 * InitializationState. Creation and readiness are separate steps: this base leaves readiness to
 * the derived class, which calls SetIsInitialized or waits on a dependency, while users ask
 * IsInitialized or subscribe.
 */
#pragma once

#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "sdk/core/ASingleton.h"
#include "sdk/core/IInitializable.h"
#include "sdk/core/InitializationState.h"

namespace Zendrel::Core {

// A plain singleton with a start-up state (the remote-configuration manager, the analytics manager...).
template <typename T>
class ASingletonInitializable : public ASingleton<T>, public virtual IInitializable {
  public:
    bool IsInitialized() const override { return _initialization->IsInitialized(); }
    InitializedSubscription AddOnInitialized(std::function<void()> callback) override {
        return _initialization->AddOnInitialized(std::move(callback));
    }
    bool RemoveOnInitialized(InitializedSubscription subscription) override {
        return _initialization->RemoveOnInitialized(subscription);
    }

  protected:
    ASingletonInitializable() = default;
    // Protected, so code outside cannot delete the singleton through this type;
    // ResetInstanceForTests deletes it as a T.
    ~ASingletonInitializable() override = default;

    void SetIsInitialized(bool value) { _initialization->SetIsInitialized(value); }
    void InvokeOnInitialized() { _initialization->InvokeOnInitialized(); }
    // Ready once the dependency is. The dependency must outlive the wait; the shared form keeps it alive.
    engine::Task<> SetInitializedAfterDependencyAsync(const IInitializable& dependency,
                                                      engine::CancellationToken cancellationToken = {}) {
        // Suits a dependency that is itself an ASingleton, since such an instance is not destroyed
        // outside tests.
        return InitializationState::SetInitializedAfterDependencyAsync(_initialization, dependency,
                                                                       std::move(cancellationToken));
    }
    engine::Task<> SetInitializedAfterDependencyAsync(std::shared_ptr<IInitializable> dependency,
                                                      engine::CancellationToken cancellationToken = {}) {
        return InitializationState::SetInitializedAfterDependenciesAsync(
            _initialization, {std::move(dependency)}, std::move(cancellationToken));
    }

  private:
    // A separate shared object, so a wait still running when ResetInstanceForTests deletes the
    // singleton keeps a live state; the next instance starts with its own.
    std::shared_ptr<InitializationState> _initialization = std::make_shared<InitializationState>();
};

}  // namespace Zendrel::Core
