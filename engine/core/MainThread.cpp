#include "engine/core/MainThread.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct Queue {
    static constexpr bool kKept = true;  // posted to from any thread
    static constexpr std::string_view kStateName = "main-thread queue";
    std::mutex mutex;
    std::deque<std::function<void()>> items;
    std::atomic<std::thread::id> mainId{std::this_thread::get_id()};

    void Clear() {
        std::deque<std::function<void()>> dropped;
        std::lock_guard lock(mutex);
        dropped.swap(items);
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
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(q.mutex);
        batch.swap(q.items);
    }
    for (auto& work : batch)
        SafeCall("MainThread.Drain", work);
    return batch.size();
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
