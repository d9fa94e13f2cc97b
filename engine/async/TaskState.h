#pragma once

#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include "engine/async/SourceLocation.h"
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

enum class TaskStatus { Running, RanToCompletion, Faulted, Canceled };

template <typename T>
class Task;

namespace detail {

template <typename T>
struct TaskPromise;

template <typename P>
inline constexpr bool kIsTaskPromise = false;
template <typename T>
inline constexpr bool kIsTaskPromise<TaskPromise<T>> = true;

// Owns a suspended task coroutine until it is resumed. A frame whose owner goes away unresumed can never be
// resumed again, so it is destroyed with its owner: its locals are released instead of leaking.
class FrameOwner {
  public:
    explicit FrameOwner(std::coroutine_handle<> h) noexcept : h_(h) {}
    FrameOwner(const FrameOwner&) = delete;
    FrameOwner& operator=(const FrameOwner&) = delete;
    ~FrameOwner() {
        if (h_) h_.destroy();
    }
    void Resume() {
        if (auto h = std::exchange(h_, {})) h.resume();
    }
    void Release() noexcept { h_ = {}; }

  private:
    std::coroutine_handle<> h_;
};

// What runs when a task completes. mainContext: the awaiter was on the main thread, so it must go on there.
struct Continuation {
    std::function<void()> run;
    bool mainContext = false;
};

// Runs c inline, or posts it to the main thread when it belongs there and we are elsewhere (or when posting
// is forced).
void RunContinuation(Continuation& c, bool onMainThread, bool forcePost);

// Shared state of a task: status, fault, continuations. Producers are whoever can still complete it (the
// coroutine frame, a completion source, a pending wait); when the last one goes without completing, nothing
// can ever complete it, so its continuations (and the suspended frames they own) are dropped.
class TaskStateBase : public std::enable_shared_from_this<TaskStateBase> {
  public:
    explicit TaskStateBase(bool runContinuationsAsynchronously = false) noexcept
        : runAsync_(runContinuationsAsynchronously) {}
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    // Logs a fault that nobody awaited, read or forgot.
    virtual ~TaskStateBase();

    TaskStatus Status() const noexcept { return status_.load(std::memory_order_acquire); }
    bool IsCompleted() const noexcept { return Status() != TaskStatus::Running; }
    // The fault of a faulted task, else nullptr. Reading it counts as observing it.
    std::exception_ptr Exception() noexcept;
    // The stored fault or cancellation, without observing it.
    std::exception_ptr RawException() const noexcept;
    // Rethrows a fault or the cancellation (observing it); throws std::logic_error while running.
    void ThrowIfNotSuccessful();
    void MarkObserved() noexcept { observed_.store(true, std::memory_order_relaxed); }
    // True the first time only.
    bool MarkForgotten() noexcept { return !forgotten_.exchange(true); }

    // Takes c and returns true while running; returns false (c untouched) once completed.
    bool TryAddContinuation(Continuation& c);
    // Adds c, or runs it now when the task has already completed.
    void OnCompleted(Continuation c);

    void AddProducer() noexcept;
    void ReleaseProducer() noexcept;

    bool TrySetCanceled(std::exception_ptr cancellation = nullptr);
    bool TrySetException(std::exception_ptr fault);

  protected:
    template <typename Store>
    bool TryComplete(TaskStatus status, std::exception_ptr e, Store&& store) {
        std::vector<Continuation> ready;
        {
            std::lock_guard lock(mutex_);
            if (status_.load(std::memory_order_relaxed) != TaskStatus::Running) return false;
            store();
            exception_ = std::move(e);
            status_.store(status, std::memory_order_release);
            ready.swap(continuations_);
        }
        Dispatch(ready);
        return true;
    }

  private:
    void Dispatch(std::vector<Continuation>& ready);

    mutable std::mutex mutex_;
    std::atomic<TaskStatus> status_{TaskStatus::Running};
    std::exception_ptr exception_;
    std::vector<Continuation> continuations_;
    int producers_ = 0;
    const bool runAsync_;
    std::atomic<bool> observed_{false};
    std::atomic<bool> forgotten_{false};
};

template <typename T>
class TaskState final : public TaskStateBase {
  public:
    using TaskStateBase::TaskStateBase;

    template <typename U>
    bool TrySetResult(U&& value) {
        return TryComplete(TaskStatus::RanToCompletion, nullptr,
                           [&] { value_.emplace(std::forward<U>(value)); });
    }
    // The value; throws the fault or cancellation instead, or std::logic_error while running.
    const T& Get() {
        ThrowIfNotSuccessful();
        return *value_;
    }
    T& GetMutable() {
        ThrowIfNotSuccessful();
        return *value_;
    }

  private:
    std::optional<T> value_;
};

template <>
class TaskState<void> final : public TaskStateBase {
  public:
    using TaskStateBase::TaskStateBase;
    bool TrySetResult() {
        return TryComplete(TaskStatus::RanToCompletion, nullptr, [] {});
    }
    void Get() { ThrowIfNotSuccessful(); }
};

// A counted producer reference (see TaskStateBase).
template <typename S>
class ProducerRef {
  public:
    ProducerRef() = default;
    explicit ProducerRef(std::shared_ptr<S> state) : state_(std::move(state)) {
        if (state_) state_->AddProducer();
    }
    ProducerRef(const ProducerRef& other) : ProducerRef(other.state_) {}
    ProducerRef(ProducerRef&& other) noexcept : state_(std::move(other.state_)) {}
    ProducerRef& operator=(ProducerRef other) noexcept {
        Reset();
        state_ = std::move(other.state_);
        return *this;
    }
    ~ProducerRef() { Reset(); }

    void Reset() noexcept {
        // Keep the state alive through the release: dropped frames may hold the last other reference.
        if (auto state = std::move(state_)) state->ReleaseProducer();
    }
    S* operator->() const noexcept { return state_.get(); }
    const std::shared_ptr<S>& Get() const noexcept { return state_; }
    explicit operator bool() const noexcept { return state_ != nullptr; }

  private:
    std::shared_ptr<S> state_;
};

// Registers h to be resumed when state completes. False when it already has (then h goes on at once).
bool SuspendOn(TaskStateBase& state, std::coroutine_handle<> h);
// Posts h's resumption to the main thread.
void PostResume(std::coroutine_handle<> h);
// Forget(): logs a fault at exception level, silent on cancellation.
void ForgetState(const std::shared_ptr<TaskStateBase>& state, const SourceLocation& where);

}  // namespace detail
}  // namespace engine
