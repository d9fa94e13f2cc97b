/*
 * Keeps the callbacks of one cancellation and runs each at most once. One mutex guards the lists
 * and the running id, but callbacks are run and destroyed outside it, so they may call back into
 * this state. Cancel notes which callback is running and on which thread, and Unregister relies on
 * that to decide whether to wait.
 */
#include "engine/async/CancellationState.h"

#include "engine/core/Log.h"

namespace engine {

namespace detail {

bool CancellationState::Cancel() {
    {
        std::lock_guard lock(mutex_);
        if (disposed_ || canceled_.load(std::memory_order_relaxed)) return false;
        // Set under the lock, so a racing Register either stored its callback in time for the loop
        // below or sees the flag and runs it itself.
        canceled_.store(true, std::memory_order_release);
    }
    // One at a time from the back, so that a callback that disposes another one that has not run yet skips
    // it.
    for (;;) {
        std::function<void()> fn;
        {
            std::lock_guard lock(mutex_);
            if (registrations_.empty()) break;
            runningId_ = registrations_.back().first;
            runningThread_ = std::this_thread::get_id();
            fn = std::move(registrations_.back().second);
            registrations_.pop_back();
        }
        SafeCall("CancellationTokenSource.Cancel", fn);
        fn = nullptr;  // captures go before a waiting Dispose returns
        {
            std::lock_guard lock(mutex_);
            // Ids start at 1, so 0 means that nothing is running.
            runningId_ = 0;
        }
        idle_.notify_all();
    }
    // Swapped out because destroying a link unregisters it from its parent, which takes the
    // parent's lock and may wait.
    std::vector<CancellationTokenRegistration> links;
    {
        std::lock_guard lock(mutex_);
        links.swap(links_);
    }
    return true;
}

uint64_t CancellationState::Register(std::function<void()> fn) {
    if (!fn) return 0;
    {
        std::lock_guard lock(mutex_);
        if (!canceled_.load(std::memory_order_relaxed)) {
            // Checked after the cancelled flag: a source cancelled and then disposed still runs fn
            // at once.
            if (disposed_) return 0;
            uint64_t id = nextId_++;
            registrations_.emplace_back(id, std::move(fn));
            return id;
        }
    }
    SafeCall("CancellationToken.Register", fn);
    return 0;
}

void CancellationState::Unregister(uint64_t id) {
    if (id == 0) return;
    std::function<void()> dropped;
    std::unique_lock lock(mutex_);
    for (auto it = registrations_.begin(); it != registrations_.end(); ++it) {
        if (it->first == id) {
            dropped = std::move(it->second);
            registrations_.erase(it);
            lock.unlock();
            return;  // dropped is destroyed outside the lock
        }
    }
    // A callback that drops its own registration must not wait here, as it would wait for itself.
    if (runningId_ == id && runningThread_ != std::this_thread::get_id()) {
        idle_.wait(lock, [&] { return runningId_ != id; });
    }
}

void CancellationState::Dispose() {
    std::vector<std::pair<uint64_t, std::function<void()>>> registrations;
    std::vector<CancellationTokenRegistration> links;
    {
        std::lock_guard lock(mutex_);
        if (disposed_) return;
        disposed_ = true;
        registrations.swap(registrations_);
        links.swap(links_);
    }
    DisarmTimer();
}

void CancellationState::AddLink(CancellationTokenRegistration link) {
    {
        std::lock_guard lock(mutex_);
        if (!disposed_ && !canceled_.load(std::memory_order_relaxed)) {
            links_.push_back(std::move(link));
            return;
        }
    }
    // The source was cancelled or disposed while being linked, so the parent need not keep the
    // callback.
    link.Dispose();
}

void CancellationState::CancelFromTimer(uint64_t generation) {
    // After two CancelAfter calls the generation is 2, so the timer armed with 1 does nothing.
    if (TimerIsCurrent(generation)) Cancel();
}

}  // namespace detail

}  // namespace engine
