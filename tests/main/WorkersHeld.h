#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

#include "engine/async/WorkerPool.h"

// Keeps every worker thread busy until released (or destroyed), so that a job queued meanwhile waits for
// the test to let it run: the pool takes jobs in order, one per free thread.
class WorkersHeld {
  public:
    WorkersHeld() {
        engine::WorkerPool::Enqueue([] {});  // starts the pool, so that its size is known
        const size_t threads = engine::WorkerPool::ThreadCount();
        for (size_t i = 0; i < threads; ++i) {
            engine::WorkerPool::Enqueue([this] {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return released_; });
            });
        }
    }
    ~WorkersHeld() { Release(); }
    WorkersHeld(const WorkersHeld&) = delete;
    WorkersHeld& operator=(const WorkersHeld&) = delete;

    void Release() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        wake_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool released_ = false;
};
