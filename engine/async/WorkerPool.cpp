/*
 * Runs queued jobs on a few threads, started by the first Enqueue and joined by Shutdown. Workers
 * sleep on a condition variable and take jobs from the front of a queue guarded by one mutex.
 * Shutdown raises a stop flag, joins the threads, then discards the leftover jobs and lowers the
 * flag so that a later Enqueue can start afresh.
 */
#include "engine/async/WorkerPool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

thread_local bool t_isWorker = false;

struct Pool {
    static constexpr bool kKept = true;  // its own threads use it
    static constexpr bool kRunsThreads = true;
    static constexpr std::string_view kStateName = "worker pool";
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    std::vector<std::thread> threads;
    bool stopping = false;

    void Clear() { WorkerPool::Shutdown(); }
};

Pool& P() {
    return EngineState<Pool>::Get();
}

size_t PoolSize() {
    unsigned hw = std::thread::hardware_concurrency();
    // 8 hardware threads give 7, cut to 4; 2 give 1, raised to 2; an unknown count, reported as 0,
    // gives 2.
    return std::clamp<size_t>(hw > 1 ? hw - 1 : 2, 2, 4);
}

void WorkerLoop() {
    t_isWorker = true;
    auto& p = P();
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(p.mutex);
            p.wake.wait(lock, [&] { return p.stopping || !p.jobs.empty(); });
            // Tested before the queue is looked at, so jobs still waiting stay there for Shutdown
            // to drop.
            if (p.stopping) return;
            job = std::move(p.jobs.front());
            p.jobs.pop_front();
        }
        // Runs with the mutex released, so other workers can take jobs meanwhile and the job
        // itself may call Enqueue.
        SafeCall("WorkerPool job", job);
    }
}

}  // namespace

void WorkerPool::Enqueue(std::function<void()> job) {
    if (!job) return;
    auto& p = P();
    {
        std::lock_guard lock(p.mutex);
        p.jobs.push_back(std::move(job));
        if (p.threads.empty()) {
            p.stopping = false;
            size_t n = PoolSize();
            for (size_t i = 0; i < n; ++i)
                p.threads.emplace_back(WorkerLoop);
        }
    }
    p.wake.notify_one();
}

void WorkerPool::Shutdown() {
    if (t_isWorker) {
        Log::Error("WorkerPool::Shutdown called from a worker thread; ignored");
        return;
    }
    auto& p = P();
    std::vector<std::thread> threads;
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(p.mutex);
        p.stopping = true;
        // Taken out so that the join needs no lock: each worker must get the mutex to see the flag
        // and leave.
        threads.swap(p.threads);
    }
    p.wake.notify_all();
    for (auto& t : threads)
        t.join();
    {
        std::lock_guard lock(p.mutex);
        dropped.swap(p.jobs);
        p.stopping = false;
    }
    // dropped is destroyed here, outside the lock: abandoned jobs release their awaiters.
}

size_t WorkerPool::ThreadCount() {
    auto& p = P();
    std::lock_guard lock(p.mutex);
    return p.threads.size();
}

bool WorkerPool::IsWorkerThread() {
    return t_isWorker;
}

}  // namespace engine
