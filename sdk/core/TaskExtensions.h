#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <source_location>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/async/CancellationToken.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/TaskScheduler.h"

namespace Zendrel::Core {

// An engine operation that reports when it is done (a scene load, a resource or web request).
template <typename Op>
concept AsyncOperationLike = requires(const Op& op) {
    { op.isDone() } -> std::convertible_to<bool>;
};

class TaskExtensions {
  public:
    // Fire and forget: returns at once. A cancellation is silent; any other failure is logged at exception
    // level with its message and the call site; nothing is rethrown. A missing (empty) task is a failure and
    // is logged.
    template <typename T>
    static void Forget(const engine::Task<T>& task,
                       std::source_location where = std::source_location::current()) {
        if (!task.IsValid()) {
            LogMissingTask(where);
            return;
        }
        task.Forget(where);
    }

    // Polls once per drain of posted work: done when the operation is (even with a cancelled token),
    // cancelled when the token is. The operation itself is not aborted.
    template <AsyncOperationLike Op>
    static engine::Task<> ToTask(std::shared_ptr<Op> asyncOperation,
                                 engine::CancellationToken cancellationToken = {}) {
        if (!asyncOperation) throw std::invalid_argument("ToTask: no operation");
        return Poll([op = std::move(asyncOperation)] { return static_cast<bool>(op->isDone()); },
                    std::move(cancellationToken));
    }

    // The source's result, unless the token fires first: then the task ends as cancelled. The registration
    // on the token is released in every outcome; it holds the source only weakly, so a source nobody can
    // complete any more is not kept alive by a long-lived token.
    template <typename T>
    static engine::Task<T> TaskWithCancellation(const engine::TaskCompletionSource<T>& taskCompletionSource,
                                                engine::CancellationToken cancellationToken) {
        // Only the task goes into the waiting frame, never a copy of the source: when every copy of the
        // source is gone uncompleted, the engine drops the frame instead of keeping it forever.
        return AwaitWithCancellation(taskCompletionSource.Task(), std::move(cancellationToken));
    }

  private:
    static engine::Task<> Poll(std::function<bool()> isDone, engine::CancellationToken cancellationToken);
    static void LogMissingTask(const std::source_location& where);

    template <typename T>
    static engine::Task<T> AwaitWithCancellation(engine::Task<T> task,
                                                 engine::CancellationToken cancellationToken) {
        std::weak_ptr<engine::detail::TaskState<T>> weak = task.SharedState();
        auto registration = cancellationToken.Register([weak] {
            if (auto state = weak.lock()) state->TrySetCanceled();
        });
        if constexpr (std::is_void_v<T>) {
            co_await task;
        } else {
            co_return co_await task;
        }
    }
};

}  // namespace Zendrel::Core
