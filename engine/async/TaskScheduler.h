#pragma once

#include <chrono>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace engine {

enum class TimeKind {
    Real,    // Clock::RealtimeSeconds(): goes on while the game is paused
    Scaled,  // Time::time(): follows the time scale
};

// Drives every timed wait of the task world. The frame loop calls Pump once a frame right before
// MainThread::Drain(); Pump decides what is due (delays, WaitUntil predicates, next-frame waits, CancelAfter
// timers) and posts the completions, so that the awaiting code resumes in that frame's drain.
class TaskScheduler {
  public:
    // Main thread only.
    static void Pump();
    // Drops every pending wait without resuming it (the frames waiting on them are destroyed) and every
    // CancelAfter timer. For shutdown and tests.
    static void Reset();
    // Waits and CancelAfter timers not yet fired.
    static size_t PendingCount();
};

namespace detail {
struct YieldAwaitable {
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) const {
        static_assert(kIsTaskPromise<P>, "only a Task coroutine may co_await Yield()");
        PostResume(h);
    }
    void await_resume() const noexcept {}
};

class CancellationState;
void ScheduleCancelAfter(const std::shared_ptr<CancellationState>& state, double dueRealSeconds,
                         uint64_t generation);
}  // namespace detail

// co_await Yield(): resumes on the main thread at the next drain of posted work (the same frame's drain when
// awaited before it).
inline detail::YieldAwaitable Yield() {
    return {};
}

// Completes at the next frame's pump (awaited in frame N, it resumes in frame N+1's drain).
Task<> NextFrame(CancellationToken token = CancellationToken::None());

// Completes once `seconds` have passed on the given time, at the first pump where that is true (a delay of 0
// or less: the next pump). Cancelling the token completes it as Canceled at the next drain.
Task<> Delay(double seconds, CancellationToken token = CancellationToken::None(),
             TimeKind kind = TimeKind::Real);

template <typename Rep, typename Period>
Task<> Delay(std::chrono::duration<Rep, Period> span, CancellationToken token = CancellationToken::None(),
             TimeKind kind = TimeKind::Real) {
    return Delay(std::chrono::duration<double>(span).count(), std::move(token), kind);
}

// Completes once predicate returns true; it is evaluated on the main thread in each pump. If it throws, the
// task is faulted with that exception.
Task<> WaitUntil(std::function<bool()> predicate, CancellationToken token = CancellationToken::None());

}  // namespace engine
