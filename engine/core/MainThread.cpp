#include "engine/core/MainThread.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct Queue {
    static constexpr bool kKept = true;  // posted to from any thread
    static constexpr std::string_view kStateName = "main-thread queue";
    std::mutex mutex;
    std::vector<std::function<void()>> items;
    // The storage of the last batch drained, handed back to `items` by the next drain: posting and draining
    // every frame allocates nothing once both have grown.
    std::vector<std::function<void()>> spare;
    std::atomic<std::thread::id> mainId{std::this_thread::get_id()};

    void Clear() {
        std::vector<std::function<void()>> dropped;  // destroyed outside the lock: a capture may post
        {
            std::lock_guard lock(mutex);
            dropped.swap(items);
        }
    }
};

Queue& TheQueue() {
    return EngineState<Queue>::Get();
}

}  // namespace

void MainThread::Post(std::function<void()> work) {
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.items.push_back(std::move(work));
}

size_t MainThread::Drain() {
    auto& q = TheQueue();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(q.mutex);
        if (q.items.empty()) return 0;
        batch.swap(q.items);
        q.items.swap(q.spare);
    }
    for (auto& work : batch)
        SafeCall("MainThread.Drain", work);
    const size_t ran = batch.size();
    batch.clear();
    {
        std::lock_guard lock(q.mutex);
        // A drain nested in a job may have handed its own storage back meanwhile: keep the larger.
        if (batch.capacity() > q.spare.capacity()) q.spare.swap(batch);
    }
    return ran;
}

size_t MainThread::Pending() {
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.items.size();
}

void MainThread::Clear() {
    TheQueue().Clear();
}

void detail::LogOffMainThread(std::string_view what) {
    Log::Error(std::string(what) + " called off the main thread; ignored");
}

void MainThread::BindToCurrentThread() {
    TheQueue().mainId.store(std::this_thread::get_id(), std::memory_order_release);
}

bool MainThread::IsMainThread() {
    return TheQueue().mainId.load(std::memory_order_acquire) == std::this_thread::get_id();
}

}  // namespace engine
