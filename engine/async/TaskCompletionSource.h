#pragma once

#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/async/Task.h"

namespace engine {

enum class TaskCreationOptions {
    None,
    // Continuations never run inside the Set/TrySet call: main-thread awaiters are resumed through
    // MainThread::Post even when the source is completed on the main thread.
    RunContinuationsAsynchronously,
};

// The producer side of a Task. A handle: copies share the same task, and completing it is const so that a
// callback can capture a copy by value. Every method is thread-safe. When the last copy
// goes away without completing the task, its awaiters can never resume and are dropped.
template <typename T = void>
class TaskCompletionSource {
  public:
    explicit TaskCompletionSource(TaskCreationOptions options = TaskCreationOptions::None)
        : core_(std::make_shared<Core>(std::make_shared<detail::TaskState<T>>(
              options == TaskCreationOptions::RunContinuationsAsynchronously))) {}

    ::engine::Task<T> Task() const { return ::engine::Task<T>(Checked()->producer.Get()); }

    template <typename U>
    requires(!std::is_void_v<T>) bool TrySetResult(U&& value) const {
        auto core = core_;  // a continuation run inline may destroy this source
        return core && core->producer->TrySetResult(std::forward<U>(value));
    }
    bool TrySetResult() const requires std::is_void_v<T> {
        auto core = core_;
        return core && core->producer->TrySetResult();
    }
    bool TrySetException(std::exception_ptr e) const {
        if (!e) throw std::invalid_argument("TaskCompletionSource.TrySetException: no exception");
        auto core = core_;
        return core && core->producer->TrySetException(std::move(e));
    }
    bool TrySetCanceled() const {
        auto core = core_;
        return core && core->producer->TrySetCanceled();
    }

    template <typename U>
    requires(!std::is_void_v<T>) void SetResult(U&& value) const {
        if (!TrySetResult(std::forward<U>(value))) ThrowCompleted();
    }
    void SetResult() const requires std::is_void_v<T> {
        if (!TrySetResult()) ThrowCompleted();
    }
    void SetException(std::exception_ptr e) const {
        if (!TrySetException(std::move(e))) ThrowCompleted();
    }
    void SetCanceled() const {
        if (!TrySetCanceled()) ThrowCompleted();
    }

  private:
    struct Core {
        explicit Core(std::shared_ptr<detail::TaskState<T>> state) : producer(std::move(state)) {}
        detail::ProducerRef<detail::TaskState<T>> producer;
    };
    const std::shared_ptr<Core>& Checked() const {
        if (!core_) throw std::logic_error("TaskCompletionSource was moved from.");
        return core_;
    }
    [[noreturn]] static void ThrowCompleted() {
        throw std::logic_error("The task of this TaskCompletionSource has already completed.");
    }

    std::shared_ptr<Core> core_;
};

}  // namespace engine
