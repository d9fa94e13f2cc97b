#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/async/CancellationTokenRegistration.h"

namespace engine::detail {

// The shared state behind a CancellationTokenSource and all of its tokens. Internal to engine/async.
class CancellationState {
  public:
    CancellationState() = default;
    CancellationState(const CancellationState&) = delete;
    CancellationState& operator=(const CancellationState&) = delete;

    bool IsCanceled() const noexcept { return canceled_.load(std::memory_order_acquire); }
    // Runs the registrations newest first on the calling thread. False when already cancelled or disposed.
    bool Cancel();
    // Stores fn and returns its id; runs it at once (id 0) when already cancelled; 0 without running it when
    // the source is gone, since then it can never run.
    uint64_t Register(std::function<void()> fn);
    // Removes a registration. If its callback is running on another thread, waits for it to finish, so that
    // whatever the callback captured may be freed once this returns.
    void Unregister(uint64_t id);
    // Drops every registration; later Cancel calls do nothing. The cancelled flag stays as it is.
    void Dispose();
    // Registrations this (linked) source holds on its parents; dropped with it.
    void AddLink(CancellationTokenRegistration link);

    // CancelAfter: each call re-arms the timer; only the newest generation may fire.
    uint64_t ArmTimer() noexcept { return ++timerGeneration_; }
    void DisarmTimer() noexcept { ++timerGeneration_; }
    void CancelFromTimer(uint64_t generation);
    bool TimerIsCurrent(uint64_t generation) const noexcept { return timerGeneration_.load() == generation; }

  private:
    mutable std::mutex mutex_;
    std::condition_variable idle_;
    std::atomic<bool> canceled_{false};
    bool disposed_ = false;
    std::vector<std::pair<uint64_t, std::function<void()>>> registrations_;
    uint64_t nextId_ = 1;
    uint64_t runningId_ = 0;
    std::thread::id runningThread_;
    std::vector<CancellationTokenRegistration> links_;
    std::atomic<uint64_t> timerGeneration_{0};
};

}  // namespace engine::detail
