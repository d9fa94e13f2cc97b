/*
 * Lets callers act on readiness by callback, by waiting or by a thrown error. RunOnInitialized
 * uses the object's flag together with its one-shot event, while WaitUntilInitialized only polls
 * the flag and never subscribes. Both work through the IInitializable interface and keep no shared
 * state of their own.
 */
#include "sdk/core/IInitializableExtensions.h"

#include <stdexcept>
#include <typeinfo>

#include "engine/async/OperationCanceledException.h"
#include "engine/async/TaskScheduler.h"
#include "sdk/core/InvalidOperationException.h"
#include "sdk/core/TypeNames.h"

namespace Zendrel::Core {

InitializedSubscription IInitializableExtensions::RunOnInitialized(IInitializable& initializable,
                                                                   std::function<void()> action) {
    if (!action) return {};
    if (initializable.IsInitialized()) {
        action();
        return {};
    }
    // Another thread may make the object ready between the test above and the subscription, after the event
    // was raised. Looking again settles it: whoever removes the subscription runs it, so it runs exactly
    // once.
    auto shared = std::make_shared<std::function<void()>>(std::move(action));
    // The action is held through a shared pointer because both this callback and the direct call
    // below need it, whichever wins.
    auto subscription = initializable.AddOnInitialized([shared] { (*shared)(); });
    if (initializable.IsInitialized() && initializable.RemoveOnInitialized(subscription)) {
        (*shared)();
        return {};
    }
    // The event may have taken the callback already; removing this subscription then just returns
    // false.
    return subscription;
}

bool IInitializableExtensions::UnregisterRunOnInitialized(IInitializable& initializable,
                                                          InitializedSubscription subscription) {
    return initializable.RemoveOnInitialized(subscription);
}

engine::Task<> IInitializableExtensions::WaitUntilInitialized(const IInitializable& initializable,
                                                              engine::CancellationToken cancellationToken) {
    while (!initializable.IsInitialized()) {
        if (cancellationToken.IsCancellationRequested()) throw engine::OperationCanceledException();
        co_await engine::Yield();
    }
}

engine::Task<> IInitializableExtensions::WaitUntilInitialized(
    std::shared_ptr<const IInitializable> initializable, engine::CancellationToken cancellationToken) {
    if (!initializable) throw std::invalid_argument("WaitUntilInitialized: no object to wait for");
    // This coroutine's own copy of the pointer keeps the object alive until the inner wait, which
    // holds only a reference, has ended.
    co_await WaitUntilInitialized(*initializable, std::move(cancellationToken));
}

void IInitializableExtensions::ThrowIfNotInitialized(const IInitializable& initializable) {
    if (initializable.IsInitialized()) return;
    throw InvalidOperationException(TypeNames::SimpleName(typeid(initializable)) + " is not initialized.");
}

}  // namespace Zendrel::Core
