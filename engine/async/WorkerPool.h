#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace engine {

// A small fixed pool of threads (2 to 4) for SDK work that must leave the main thread. Started by the first
// job, joined by Shutdown; a later job starts it again.
class WorkerPool {
  public:
    static void Enqueue(std::function<void()> job);
    // Stops and joins the threads. Jobs not started yet are dropped: their tasks never complete and whatever
    // awaited them is released. Not callable from a worker (it would join itself): logged and ignored.
    static void Shutdown();
    static size_t ThreadCount();
    static bool IsWorkerThread();
};

namespace detail {

template <typename R, typename F>
class WorkerJob {
  public:
    WorkerJob(std::shared_ptr<TaskState<R>> state, F fn) : producer_(std::move(state)), fn_(std::move(fn)) {}

    // Cancellation only wins before the job has started; a running job finishes on its own terms.
    void CancelIfQueued() {
        int expected = kQueued;
        if (phase_.compare_exchange_strong(expected, kCanceled)) producer_->TrySetCanceled();
    }

    void Run() {
        int expected = kQueued;
        if (!phase_.compare_exchange_strong(expected, kStarted)) return;
        registration.Dispose();
        try {
            if constexpr (std::is_void_v<R>) {
                fn_();
                producer_->TrySetResult();
            } else {
                producer_->TrySetResult(fn_());
            }
        } catch (...) {
            auto e = std::current_exception();
            if (IsCancellation(e)) {
                producer_->TrySetCanceled(std::move(e));
            } else {
                producer_->TrySetException(std::move(e));
            }
        }
    }

    CancellationTokenRegistration registration;

  private:
    static constexpr int kQueued = 0, kStarted = 1, kCanceled = 2;
    ProducerRef<TaskState<R>> producer_;
    F fn_;
    std::atomic<int> phase_{kQueued};
};

}  // namespace detail

// Runs fn on the worker pool. Canceled if the token is cancelled before fn starts; Faulted if fn throws
// (Canceled if it throws OperationCanceledException). Awaited from the main thread, the awaiter resumes
// there.
template <typename F>
auto RunOnWorker(F fn, CancellationToken token = CancellationToken::None())
    -> Task<std::remove_cvref_t<std::invoke_result_t<F&>>> {
    using R = std::remove_cvref_t<std::invoke_result_t<F&>>;
    if (token.IsCancellationRequested()) return FromCanceled<R>();
    auto state = std::make_shared<detail::TaskState<R>>();
    Task<R> task(state);
    auto job = std::make_shared<detail::WorkerJob<R, F>>(state, std::move(fn));
    if (token.CanBeCanceled()) {
        std::weak_ptr<detail::WorkerJob<R, F>> weak = job;
        job->registration = token.Register([weak] {
            if (auto j = weak.lock()) j->CancelIfQueued();
        });
    }
    WorkerPool::Enqueue([job] { job->Run(); });
    return task;
}

}  // namespace engine
