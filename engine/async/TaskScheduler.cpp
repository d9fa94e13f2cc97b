#include "engine/async/TaskScheduler.h"

#include <cmath>
#include <mutex>
#include <vector>

#include "engine/async/CancellationState.h"
#include "engine/core/Clock.h"
#include "engine/core/EngineState.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Same tolerance as the named timers: frame times summed in floating point land a hair short of the target.
constexpr double kTimeEpsilon = 1e-6;

using VoidProducer = detail::ProducerRef<detail::TaskState<void>>;

struct Wait {
    enum class Kind { Frame, Real, Scaled, Until };
    Kind kind = Kind::Real;
    VoidProducer producer;
    CancellationToken token;
    CancellationTokenRegistration registration;
    bool baseKnown =
        true;  // false when registered off the main thread: frame/scaled base taken at the next pump
    long frame = 0;
    double seconds = 0.0;
    double due = 0.0;
    std::function<bool()> predicate;
};

struct CancelTimer {
    std::weak_ptr<detail::CancellationState> state;
    double due = 0.0;
    uint64_t generation = 0;
};

struct Scheduler {
    static constexpr bool kKept = true;  // waits are added from any thread, also during static teardown
    static constexpr std::string_view kStateName = "task scheduler";
    std::mutex mutex;
    std::vector<std::shared_ptr<Wait>> waits;
    std::vector<CancelTimer> timers;
    // Storage the pump's lists hand back to it, so that a pump over waiting tasks allocates nothing once
    // they have grown. Under the mutex; empty while a pump holds them.
    std::vector<std::shared_ptr<Wait>> waitsSpare;
    std::vector<std::shared_ptr<Wait>> keptSpare;
    std::vector<CancelTimer> timersSpare;
    std::vector<CancelTimer> dueSpare;

    void Clear() { TaskScheduler::Reset(); }
};

Scheduler& S() {
    return EngineState<Scheduler>::Get();
}

void PostCompletion(VoidProducer producer, std::exception_ptr error, bool canceled) {
    MainThread::Post([producer = std::move(producer), error, canceled] {
        if (canceled) {
            producer->TrySetCanceled();
        } else if (error) {
            producer->TrySetException(error);
        } else {
            producer->TrySetResult();
        }
    });
}

// Creates the task, hooks the token and queues the wait. `setup` fills the kind-specific fields.
template <typename Setup>
Task<> Schedule(Wait::Kind kind, CancellationToken token, Setup&& setup) {
    if (token.IsCancellationRequested()) return FromCanceled();
    auto state = std::make_shared<detail::TaskState<void>>();
    Task<> task(state);
    auto wait = std::make_shared<Wait>();
    wait->kind = kind;
    wait->producer = VoidProducer(state);
    setup(*wait);
    if (token.CanBeCanceled()) {
        // The registration holds a producer of its own so that a cancellation posted just before Reset still
        // completes the task rather than dropping its awaiters.
        wait->registration =
            token.Register([producer = wait->producer] { PostCompletion(producer, {}, true); });
        wait->token = std::move(token);
    }
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.waits.push_back(std::move(wait));
    return task;
}

}  // namespace

void TaskScheduler::Pump() {
    auto& s = S();
    const double real = Clock::RealtimeSeconds();
    const double scaled = Time::time();
    const long frame = Time::frameCount();

    std::vector<CancelTimer> due;
    {
        std::lock_guard lock(s.mutex);
        due.swap(s.dueSpare);
        if (!s.timers.empty()) {
            std::vector<CancelTimer> keep;
            keep.swap(s.timersSpare);
            for (auto& t : s.timers) {
                auto state = t.state.lock();
                if (!state || !state->TimerIsCurrent(t.generation) || state->IsCanceled()) continue;
                (real + kTimeEpsilon >= t.due ? due : keep).push_back(std::move(t));
            }
            s.timers.swap(keep);
            keep.clear();
            s.timersSpare.swap(keep);
        }
    }
    // Registrations run here, synchronously, as Cancel() would run them.
    for (auto& t : due) {
        if (auto state = t.state.lock()) state->CancelFromTimer(t.generation);
    }
    due.clear();

    std::vector<std::shared_ptr<Wait>> batch;
    std::vector<std::shared_ptr<Wait>> keep;
    {
        std::lock_guard lock(s.mutex);
        s.dueSpare.swap(due);
        batch.swap(s.waits);
        s.waits.swap(s.waitsSpare);
        keep.swap(s.keptSpare);
    }
    keep.reserve(batch.size());
    for (auto& w : batch) {
        if (w->producer->IsCompleted()) {
            w->registration.Dispose();
            continue;
        }
        if (w->token.IsCancellationRequested()) {
            // Normally its registration already posted this; a second completion is a no-op.
            w->registration.Dispose();
            PostCompletion(std::move(w->producer), {}, true);
            continue;
        }
        bool fire = false;
        std::exception_ptr error;
        switch (w->kind) {
            case Wait::Kind::Frame:
                if (!w->baseKnown) {
                    w->frame = frame;
                    w->baseKnown = true;
                }
                fire = frame > w->frame;
                break;
            case Wait::Kind::Real:
                fire = real + kTimeEpsilon >= w->due;
                break;
            case Wait::Kind::Scaled:
                if (!w->baseKnown) {
                    w->due = scaled + w->seconds;
                    w->baseKnown = true;
                }
                fire = scaled + kTimeEpsilon >= w->due;
                break;
            case Wait::Kind::Until:
                try {
                    fire = w->predicate();
                } catch (...) {
                    error = std::current_exception();
                    fire = true;
                }
                break;
        }
        if (!fire) {
            keep.push_back(std::move(w));
            continue;
        }
        w->registration.Dispose();
        PostCompletion(std::move(w->producer), error, false);
    }
    batch.clear();
    std::lock_guard lock(s.mutex);
    // Waits added while we ran (by predicates or cancellation callbacks) come after the older ones.
    for (auto& w : s.waits)
        keep.push_back(std::move(w));
    s.waits.swap(keep);
    keep.clear();
    s.keptSpare.swap(keep);
    s.waitsSpare.swap(batch);
}

void TaskScheduler::Reset() {
    auto& s = S();
    // Dropping a frame runs its destructors, which might queue new waits; a few rounds clear those too.
    for (int round = 0; round < 8; ++round) {
        std::vector<std::shared_ptr<Wait>> waits;
        std::vector<CancelTimer> timers;
        {
            std::lock_guard lock(s.mutex);
            if (s.waits.empty() && s.timers.empty()) return;
            waits.swap(s.waits);
            timers.swap(s.timers);
        }
        for (auto& w : waits)
            w->registration.Dispose();
        waits.clear();
    }
}

size_t TaskScheduler::PendingCount() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.waits.size() + s.timers.size();
}

namespace detail {

void ScheduleCancelAfter(const std::shared_ptr<CancellationState>& state, double dueRealSeconds,
                         uint64_t generation) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.timers.push_back({state, dueRealSeconds, generation});
}

}  // namespace detail

Task<> NextFrame(CancellationToken token) {
    return Schedule(Wait::Kind::Frame, std::move(token), [](Wait& w) {
        w.baseKnown = MainThread::IsMainThread();
        if (w.baseKnown) w.frame = Time::frameCount();
    });
}

Task<> Delay(double seconds, CancellationToken token, TimeKind kind) {
    if (std::isnan(seconds) || seconds < 0.0) seconds = 0.0;
    if (kind == TimeKind::Real) {
        return Schedule(Wait::Kind::Real, std::move(token),
                        [seconds](Wait& w) { w.due = Clock::RealtimeSeconds() + seconds; });
    }
    return Schedule(Wait::Kind::Scaled, std::move(token), [seconds](Wait& w) {
        w.seconds = seconds;
        // Frame time is written by the main thread only; elsewhere the base is read at the next pump.
        w.baseKnown = MainThread::IsMainThread();
        if (w.baseKnown) w.due = Time::time() + seconds;
    });
}

Task<> WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    if (!predicate) {
        return FromException(std::make_exception_ptr(std::invalid_argument("WaitUntil: no predicate")));
    }
    return Schedule(Wait::Kind::Until, std::move(token),
                    [&predicate](Wait& w) { w.predicate = std::move(predicate); });
}

}  // namespace engine
