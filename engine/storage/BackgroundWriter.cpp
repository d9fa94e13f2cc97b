#include "engine/storage/BackgroundWriter.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/storage/AtomicFile.h"

namespace engine {

struct BackgroundWriter::Pending::Job {
    std::filesystem::path target;
    std::string bytes;
    bool remove = false;
    std::vector<Done> done;
    uint64_t ticket = 0;  // its place in the order of writes
    bool finished = false;
    Result result;
};

namespace {

using Job = BackgroundWriter::Pending::Job;

struct Writer {
    static constexpr bool kKept = true;  // its own thread uses it
    static constexpr bool kRunsThreads = true;
    static constexpr std::string_view kStateName = "background writer";
    std::mutex mutex;
    std::condition_variable work;      // a job was queued, or the thread must stop
    std::condition_variable finished;  // a job finished
    std::deque<std::shared_ptr<Job>> queue;
    std::vector<std::shared_ptr<Job>> completed;  // finished jobs whose completions have not run
    uint64_t lastTicket = 0;
    uint64_t lastFinished = 0;  // tickets finish in order
    std::thread thread;
    bool stopping = false;
    bool held = false;

    void Clear();
};

Writer& W() {
    return EngineState<Writer>::Get();
}

void Run(Job& job) {
    job.result.error.clear();
    job.result.ok = job.remove ? AtomicFile::Remove(job.target, &job.result.error)
                               : AtomicFile::Write(job.target, job.bytes, &job.result.error);
    if (!job.result.ok && job.result.error.empty()) job.result.error = "write failed";
    std::string().swap(job.bytes);
}

void Loop() {
    auto& w = W();
    std::unique_lock lock(w.mutex);
    for (;;) {
        w.work.wait(lock, [&] { return w.stopping || (!w.queue.empty() && !w.held); });
        if (w.queue.empty()) return;  // stopping, and nothing left: Shutdown flushed first
        std::shared_ptr<Job> job = std::move(w.queue.front());
        w.queue.pop_front();
        lock.unlock();
        Run(*job);
        lock.lock();
        job->finished = true;
        w.lastFinished = job->ticket;
        if (!job->done.empty()) {
            w.completed.push_back(job);
            // One post a job, before anyone can see it finished: a drain dropped by an engine reset leaves
            // nothing stuck, as the next post or Flush() delivers what it missed.
            MainThread::Post([] { BackgroundWriter::DeliverCompletions(); });
        }
        w.finished.notify_all();
    }
}

}  // namespace

namespace {

std::shared_ptr<Job> Enqueue(const std::filesystem::path& target, std::string bytes, bool remove,
                             BackgroundWriter::Done done) {
    auto& w = W();
    std::shared_ptr<Job> job;
    {
        std::lock_guard lock(w.mutex);
        for (auto it = w.queue.begin(); it != w.queue.end(); ++it) {
            if ((*it)->target != target) continue;
            job = std::move(*it);
            w.queue.erase(it);
            break;
        }
        if (!job) {
            job = std::make_shared<Job>();
            job->target = target;
        }
        job->bytes = std::move(bytes);
        job->remove = remove;
        if (done) job->done.push_back(std::move(done));
        job->ticket = ++w.lastTicket;
        w.queue.push_back(job);
        // While Shutdown joins, the job waits: Shutdown starts the thread again for it.
        if (!w.thread.joinable() && !w.stopping) w.thread = std::thread(Loop);
    }
    w.work.notify_one();
    return job;
}

}  // namespace

BackgroundWriter::Result BackgroundWriter::Pending::Wait() const {
    if (!job_) return Result{false, "nothing was written"};
    auto& w = W();
    std::unique_lock lock(w.mutex);
    w.finished.wait(lock, [&] { return job_->finished; });
    return job_->result;
}

BackgroundWriter::Pending BackgroundWriter::Write(const std::filesystem::path& target, std::string bytes,
                                                  Done done) {
    return Pending(Enqueue(target, std::move(bytes), false, std::move(done)));
}

BackgroundWriter::Pending BackgroundWriter::Remove(const std::filesystem::path& target, Done done) {
    return Pending(Enqueue(target, {}, true, std::move(done)));
}

void BackgroundWriter::WaitIdle() {
    auto& w = W();
    std::unique_lock lock(w.mutex);
    const uint64_t upTo = w.lastTicket;
    w.finished.wait(lock, [&] { return w.lastFinished >= upTo; });
}

void BackgroundWriter::Flush() {
    WaitIdle();
    if (MainThread::IsMainThread()) DeliverCompletions();
}

void BackgroundWriter::DeliverCompletions() {
    std::vector<std::shared_ptr<Job>> due;
    {
        auto& w = W();
        std::lock_guard lock(w.mutex);
        due.swap(w.completed);
    }
    for (auto& job : due) {
        for (auto& done : job->done)
            SafeCall("BackgroundWriter completion", [&] { done(job->result); });
    }
}

void BackgroundWriter::HoldForTests(bool hold) {
    auto& w = W();
    {
        std::lock_guard lock(w.mutex);
        w.held = hold;
    }
    w.work.notify_all();
}

// A fresh engine: every write asked for lands first (a save is never dropped), then the thread stops and the
// completions still due go with the engine whose objects asked for them.
void Writer::Clear() {
    {
        std::lock_guard lock(mutex);
        held = false;
    }
    work.notify_all();
    BackgroundWriter::WaitIdle();
    std::thread stopped;
    {
        std::lock_guard lock(mutex);
        stopping = true;
        stopped = std::move(thread);
    }
    work.notify_all();
    if (stopped.joinable()) stopped.join();
    std::vector<std::shared_ptr<Job>> dropped;
    {
        std::lock_guard lock(mutex);
        stopping = false;
        dropped.swap(completed);
        if (!queue.empty()) thread = std::thread(Loop);  // asked meanwhile by another thread
    }
}

void BackgroundWriter::Shutdown() {
    Flush();
    auto& w = W();
    std::thread thread;
    {
        std::lock_guard lock(w.mutex);
        w.stopping = true;
        thread = std::move(w.thread);
    }
    w.work.notify_all();
    if (thread.joinable()) thread.join();
    std::lock_guard lock(w.mutex);
    w.stopping = false;
    if (!w.queue.empty()) w.thread = std::thread(Loop);
}

}  // namespace engine
