#include "engine/core/MainThread.h"

#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> items;
    std::thread::id mainId = std::this_thread::get_id();
};

Queue& TheQueue() {
    static Queue* q = new Queue();
    return *q;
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
    auto& q = TheQueue();
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(q.mutex);
        dropped.swap(q.items);
    }
}

void MainThread::BindToCurrentThread() {
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.mainId = std::this_thread::get_id();
}

bool MainThread::IsMainThread() {
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.mainId == std::this_thread::get_id();
}

}  // namespace engine
