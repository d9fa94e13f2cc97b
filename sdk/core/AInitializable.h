#pragma once

#include <memory>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "sdk/core/IInitializable.h"
#include "sdk/core/InitializationState.h"

namespace Zendrel::Core {

// Base of plain objects (not singletons) with a start-up state, such as the configuration providers.
class AInitializable : public virtual IInitializable {
  public:
    bool IsInitialized() const override { return _initialization->IsInitialized(); }
    InitializedSubscription AddOnInitialized(std::function<void()> callback) override {
        return _initialization->AddOnInitialized(std::move(callback));
    }
    bool RemoveOnInitialized(InitializedSubscription subscription) override {
        return _initialization->RemoveOnInitialized(subscription);
    }

  protected:
    AInitializable() = default;

    // True raises OnInitialized (once per subscriber); false only clears the flag.
    void SetIsInitialized(bool value) { _initialization->SetIsInitialized(value); }
    void InvokeOnInitialized() { _initialization->InvokeOnInitialized(); }
    // Ready once every dependency is; the task may outlive this object safely.
    engine::Task<> SetInitializedAfterDependenciesAsync(
        std::vector<std::shared_ptr<IInitializable>> dependencies,
        engine::CancellationToken cancellationToken = {}) {
        return InitializationState::SetInitializedAfterDependenciesAsync(
            _initialization, std::move(dependencies), std::move(cancellationToken));
    }

  private:
    std::shared_ptr<InitializationState> _initialization = std::make_shared<InitializationState>();
};

}  // namespace Zendrel::Core
