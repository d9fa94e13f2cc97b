#pragma once

#include <functional>
#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "sdk/core/IInitializable.h"

namespace Zendrel::Core {

class IInitializableExtensions {
  public:
    // Runs action at once when the object is ready (its failure reaches the caller), else once when it
    // becomes ready. A subscriber that arrives while another thread makes the object ready still runs exactly
    // once. Returns the subscription to pass to UnregisterRunOnInitialized; empty when the action ran at once
    // or is missing.
    static InitializedSubscription RunOnInitialized(IInitializable& initializable,
                                                    std::function<void()> action);
    // Screens call this when destroyed, so that a late initialisation does not call into them.
    static bool UnregisterRunOnInitialized(IInitializable& initializable,
                                           InitializedSubscription subscription);

    // Polls once per drain of posted work: done when ready (even with a cancelled token), cancelled when the
    // token is, else yields and looks again. No time limit. The object must outlive the wait; the shared form
    // keeps it alive.
    static engine::Task<> WaitUntilInitialized(const IInitializable& initializable,
                                               engine::CancellationToken cancellationToken = {});
    static engine::Task<> WaitUntilInitialized(std::shared_ptr<const IInitializable> initializable,
                                               engine::CancellationToken cancellationToken = {});

    // Throws InvalidOperationException "<simple type name> is not initialized." when the object is not ready.
    // The name is that of the object's runtime type, without namespace or template arguments.
    static void ThrowIfNotInitialized(const IInitializable& initializable);
};

}  // namespace Zendrel::Core
