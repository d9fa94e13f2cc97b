#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include "engine/async/SourceLocation.h"
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/async/OperationCanceledException.h"
#include "engine/async/TaskState.h"

namespace engine {

// An asynchronous operation as a copyable handle to shared state. A function returning Task<T> and using
// co_await/co_return is a coroutine that starts at once and runs synchronously up to its first suspension.
// Task<> is Task<void>.
//
// Awaiting a task from the main thread resumes on the main thread: inline when it completes there, through
// MainThread::Post when it completes elsewhere. Awaited from another thread, it resumes on whichever thread
// completes it. Awaiting a faulted task rethrows its exception; a cancelled one throws
// OperationCanceledException. Only Task coroutines may co_await a Task (a Behaviour coroutine polls
// IsCompleted instead), so that every suspended frame has an owner.
//
// Discarding a returned Task is a compile error (nodiscard): fire-and-forget work says so with .Forget().
template <typename T = void>
class [[nodiscard]] Task {
  public:
    using promise_type = detail::TaskPromise<T>;
    using ValueType = T;
    using StateType = detail::TaskState<T>;

    // An empty handle: not completed, awaiting it or reading its result throws std::logic_error.
    Task() = default;
    explicit Task(std::shared_ptr<StateType> state) noexcept : state_(std::move(state)) {}

    bool IsValid() const noexcept { return state_ != nullptr; }
    TaskStatus Status() const noexcept { return state_ ? state_->Status() : TaskStatus::Running; }
    bool IsCompleted() const noexcept { return state_ && state_->IsCompleted(); }
    bool IsCompletedSuccessfully() const noexcept { return Status() == TaskStatus::RanToCompletion; }
    bool IsFaulted() const noexcept { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const noexcept { return Status() == TaskStatus::Canceled; }

    // The result of a completed task; rethrows a fault, throws OperationCanceledException when cancelled and
    // std::logic_error while running.
    decltype(auto) Result() const& {
        if constexpr (std::is_void_v<T>) {
            Checked().Get();
        } else {
            return static_cast<const T&>(Checked().Get());
        }
    }
    auto Result() const&& {
        if constexpr (std::is_void_v<T>) {
            Checked().Get();
        } else {
            return T(Checked().Get());
        }
    }
    // The fault of a faulted task, else nullptr (also for a cancelled one). Reading it observes the fault.
    std::exception_ptr Exception() const noexcept { return state_ ? state_->Exception() : nullptr; }

    // Lets the task run on unobserved: a fault is logged at exception level with this call site; a
    // cancellation is silent.
    void Forget(SourceLocation where = SourceLocation::current()) const {
        detail::ForgetState(state_, where);
    }

    const std::shared_ptr<StateType>& SharedState() const noexcept { return state_; }

    struct Awaiter {
        std::shared_ptr<StateType> state;
        bool await_ready() const noexcept { return !state || state->IsCompleted(); }
        template <typename P>
        bool await_suspend(std::coroutine_handle<P> h) {
            static_assert(detail::kIsTaskPromise<P>, "only a Task coroutine may co_await a Task");
            return detail::SuspendOn(*state, h);
        }
        T await_resume() {
            if (!state) throw std::logic_error("Awaited an empty task.");
            if constexpr (std::is_void_v<T>) {
                state->Get();
            } else if constexpr (std::is_copy_constructible_v<T>) {
                return state->Get();
            } else {
                return std::move(state->GetMutable());  // a move-only result can be awaited once
            }
        }
    };
    Awaiter operator co_await() const noexcept { return Awaiter{state_}; }

    template <typename U = T>
    requires(!std::is_void_v<T>) static Task FromResult(U&& value) {
        auto state = std::make_shared<StateType>();
        state->TrySetResult(std::forward<U>(value));
        return Task(std::move(state));
    }
    static Task CompletedTask() requires std::is_void_v<T> {
        auto state = std::make_shared<StateType>();
        state->TrySetResult();
        return Task(std::move(state));
    }
    static Task FromException(std::exception_ptr e) {
        auto state = std::make_shared<StateType>();
        state->TrySetException(std::move(e));
        return Task(std::move(state));
    }
    static Task FromCanceled() {
        auto state = std::make_shared<StateType>();
        state->TrySetCanceled();
        return Task(std::move(state));
    }

  private:
    StateType& Checked() const {
        if (!state_) throw std::logic_error("Empty task.");
        return *state_;
    }
    std::shared_ptr<StateType> state_;
};

template <typename V>
Task<std::decay_t<V>> FromResult(V&& value) {
    return Task<std::decay_t<V>>::FromResult(std::forward<V>(value));
}
inline Task<> CompletedTask() {
    return Task<>::CompletedTask();
}
template <typename T = void>
Task<T> FromException(std::exception_ptr e) {
    return Task<T>::FromException(std::move(e));
}
template <typename T = void>
Task<T> FromCanceled() {
    return Task<T>::FromCanceled();
}

template <typename T>
void Forget(const Task<T>& task, SourceLocation where = SourceLocation::current()) {
    task.Forget(where);
}

namespace detail {

// Completes the task when the coroutine ends. The frame is destroyed first, then the continuations run:
// locals are gone before anyone resumes, and nothing touches the frame afterwards.
struct TaskFinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) noexcept {
        auto& promise = h.promise();
        auto producer = std::move(promise.producer);
        auto error = std::move(promise.error);
        if constexpr (std::is_void_v<typename P::ValueType>) {
            h.destroy();
            if (!error) {
                producer->TrySetResult();
                return;
            }
        } else {
            auto value = std::move(promise.value);
            h.destroy();
            if (!error) {
                producer->TrySetResult(std::move(*value));
                return;
            }
        }
        if (IsCancellation(error)) {
            producer->TrySetCanceled(std::move(error));
        } else {
            producer->TrySetException(std::move(error));
        }
    }
    void await_resume() const noexcept {}
};

template <typename T>
struct TaskPromiseBase {
    using ValueType = T;
    ProducerRef<TaskState<T>> producer{std::make_shared<TaskState<T>>()};
    std::exception_ptr error;

    Task<T> get_return_object() noexcept { return Task<T>(producer.Get()); }
    std::suspend_never initial_suspend() const noexcept { return {}; }
    TaskFinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <typename T>
struct TaskPromise : TaskPromiseBase<T> {
    std::optional<T> value;
    template <typename U = T>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    void return_void() const noexcept {}
};

}  // namespace detail
}  // namespace engine
