/*
 * Builds delayed calls on the engine's real-time Delay and keeps the shared list that holds the
 * sources of never-completing tasks.
 */
#include "services/SimTiming.h"

#include <utility>

#include "engine/async/TaskScheduler.h"

namespace services {
namespace {

// Takes fn by value so that it lives in the coroutine's frame across the wait; a reference would
// dangle once After returns.
engine::Task<> RunAfter(double seconds, std::function<void()> fn) {
    co_await SimTiming::AfterAsync(seconds);
    fn();
}

}  // namespace

engine::Task<> SimTiming::AfterAsync(double seconds) {
    return engine::Delay(seconds, engine::CancellationToken::None(), engine::TimeKind::Real);
}

std::mutex& SimTiming::NeverLock() {
    // Allocated once and not deleted, so the lock stays usable while other statics are destroyed
    // at exit.
    static auto* lock = new std::mutex();
    return *lock;
}

std::vector<std::shared_ptr<void>>& SimTiming::NeverSources() {
    static auto* sources = new std::vector<std::shared_ptr<void>>();
    return *sources;
}

void SimTiming::ReleaseNeverAnswered() {
    std::vector<std::shared_ptr<void>> dropped;  // released outside the lock: frames may be destroyed
    // Locals are destroyed in reverse order, so the lock is released before the dropped sources. A
    // frame that called Never while being destroyed would otherwise block on this same mutex.
    std::lock_guard lock(NeverLock());
    dropped.swap(NeverSources());
}

void SimTiming::After(double seconds, std::function<void()> fn) {
    if (!fn) return;
    RunAfter(seconds, std::move(fn)).Forget();
}

}  // namespace services
