/*
 * Checks the async types where threads meet: which thread an awaiting coroutine resumes on, and
 * that completion, events and cancellation keep their promises when several threads use them at
 * once. A coroutine that began waiting on the main thread is resumed there through the MainThread
 * queue, so the tests call Drain or run frames before they look at the outcome. Most tests order
 * their threads with joins, promises and atomics, so that an expectation holds for every
 * interleaving.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "FrameDriver.h"
#include "engine/async/Event.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/WorkerPool.h"

namespace engine {
namespace {

using testing::AsyncTest;

// What a coroutine saw when it resumed. `thread` and `value` are plain fields written before the
// atomic `done`, so whoever reads `done` as true may read them as well.
struct Resumption {
    std::atomic<bool> done{false};
    std::thread::id thread;
    int value = 0;
};

// The task is taken by value and so lives in the coroutine's frame, while `r` is only a pointer
// and has to outlive the coroutine. If the awaited task is canceled, co_await throws: `done` stays
// false and the returned task is canceled too.
Task<> RecordsResumption(Task<int> t, Resumption* r) {
    r->value = co_await t;
    r->thread = std::this_thread::get_id();
    r->done = true;
}

Task<> RecordsVoidResumption(Task<> t, Resumption* r) {
    co_await t;
    r->thread = std::this_thread::get_id();
    r->done = true;
}

TEST_F(AsyncTest, CompletionFromAWorkerResumesTheMainThreadAwaiterInTheDrain) {
    TaskCompletionSource<int> tcs;
    Resumption r;
    Task<> t = RecordsResumption(tcs.Task(), &r);
    // The lambda holds a copy of the source; copies share one task, which is why the original
    // reports completion after the join.
    std::thread worker([tcs] { tcs.TrySetResult(5); });
    worker.join();
    EXPECT_TRUE(tcs.Task().IsCompleted());
    EXPECT_FALSE(r.done);  // posted, not run on the worker
    MainThread::Drain();
    ASSERT_TRUE(r.done);
    EXPECT_EQ(r.value, 5);
    EXPECT_EQ(r.thread, std::this_thread::get_id());
}

TEST_F(AsyncTest, WorkStartedOffTheMainThreadContinuesWhereItCompletes) {
    TaskCompletionSource<> tcs;
    Resumption r;
    Task<> t;
    // The coroutine runs on the worker up to its co_await and is suspended there when the thread
    // ends. The join guarantees that, and that `t` is assigned, before the result is set.
    std::thread worker([&] { t = RecordsVoidResumption(tcs.Task(), &r); });
    worker.join();
    tcs.SetResult();  // on the main thread: the worker-started coroutine has no context, so it resumes here
    ASSERT_TRUE(r.done);
    EXPECT_EQ(r.thread, std::this_thread::get_id());
}

Task<int> AddOnWorker(int a, int b, std::thread::id* workerThread, std::thread::id* resumedThread) {
    // The lambda copies the pointer, not the id, so the write reaches the caller's variable. The
    // line after the co_await runs only once the coroutine is back on the thread that started it.
    int sum = co_await RunOnWorker([=] {
        *workerThread = std::this_thread::get_id();
        return a + b;
    });
    *resumedThread = std::this_thread::get_id();
    co_return sum;
}

TEST_F(AsyncTest, RunOnWorkerRunsOffTheMainThreadAndComesBack) {
    std::thread::id workerThread, resumedThread;
    Task<int> t = AddOnWorker(2, 3, &workerThread, &resumedThread);
    ASSERT_TRUE(frames_.FramesUntilReal([&] { return t.IsCompleted(); }));
    EXPECT_EQ(t.Result(), 5);
    EXPECT_NE(workerThread, std::this_thread::get_id());
    EXPECT_EQ(resumedThread, std::this_thread::get_id());
    EXPECT_GE(WorkerPool::ThreadCount(), 2u);
    EXPECT_LE(WorkerPool::ThreadCount(), 4u);

    // An exception in a job does not stay on the worker: OperationCanceledException makes the task
    // canceled, another one is kept and thrown again by Result().
    Task<> failing = RunOnWorker([] { throw std::runtime_error("worker failed"); });
    Task<> canceling = RunOnWorker([] { throw OperationCanceledException(); });
    Task<bool> onWorker = RunOnWorker([] { return WorkerPool::IsWorkerThread(); });
    ASSERT_TRUE(frames_.FramesUntilReal(
        [&] { return failing.IsCompleted() && canceling.IsCompleted() && onWorker.IsCompleted(); }));
    EXPECT_THROW(failing.Result(), std::runtime_error);
    EXPECT_TRUE(canceling.IsCanceled());
    EXPECT_TRUE(onWorker.Result());
    EXPECT_FALSE(WorkerPool::IsWorkerThread());
}

TEST_F(AsyncTest, RunOnWorkerCanceledBeforeItStartsNeverRuns) {
    std::atomic<int> runs{0};
    CancellationTokenSource already;
    already.Cancel();
    Task<> pre = RunOnWorker([&] { ++runs; }, already.Token());
    EXPECT_TRUE(pre.IsCanceled());

    // Keep every worker busy so that the next job stays queued.
    std::promise<void> release;
    // A shared_future, because each of the four blockers waits on its own copy of the same gate.
    std::shared_future<void> gate = release.get_future().share();
    std::vector<Task<>> blockers;
    // Four jobs because the pool has at most four threads (see the test above). With a larger
    // pool, a free worker could take the next job before it is canceled.
    for (int i = 0; i < 4; ++i)
        blockers.push_back(RunOnWorker([gate] { gate.wait(); }));
    CancellationTokenSource cts;
    Task<> queued = RunOnWorker([&] { ++runs; }, cts.Token());
    cts.Cancel();
    EXPECT_TRUE(queued.IsCanceled());  // at once, not when a worker gets to it
    release.set_value();
    ASSERT_TRUE(frames_.FramesUntilReal([&] {
        for (auto& b : blockers) {
            if (!b.IsCompleted()) return false;
        }
        return true;
    }));
    // With the pool shut down no worker can still pick up the canceled job, so a count of zero is
    // final.
    WorkerPool::Shutdown();
    EXPECT_EQ(runs, 0);
}

TEST_F(AsyncTest, CompletionSourceRacedByThreadsCompletesOnce) {
    for (int round = 0; round < 20; ++round) {
        TaskCompletionSource<int> tcs;
        Resumption r;
        Task<> awaiter = RecordsResumption(tcs.Task(), &r);
        std::atomic<int> winners{0}, winner{-1};
        std::vector<std::thread> threads;
        for (int i = 0; i < 4; ++i) {
            threads.emplace_back([&, i] {
                // Even threads offer their index as the result, odd ones cancel. If thread 2 wins,
                // the result is 2; if thread 3 wins, the task is canceled. The winner's index thus
                // tells which outcome to expect.
                bool won = (i % 2 == 0) ? tcs.TrySetResult(i) : tcs.TrySetCanceled();
                if (won) {
                    ++winners;
                    winner = i;
                }
            });
        }
        // All threads are joined before the drain, so the awaiter's resumption is already posted
        // when the queue is run.
        for (auto& t : threads)
            t.join();
        MainThread::Drain();
        ASSERT_EQ(winners, 1);
        if (winner % 2 == 0) {
            EXPECT_EQ(tcs.Task().Result(), winner.load());
            EXPECT_TRUE(r.done);
            EXPECT_EQ(r.value, winner.load());
        } else {
            EXPECT_TRUE(tcs.Task().IsCanceled());
            EXPECT_TRUE(awaiter.IsCanceled());
        }
    }
}

// How many calls happen during the race depends on timing, so that number is not checked. What
// must hold is that each Unsubscribe finds its own handler and that only the first subscriber is
// left, called exactly once by the last Invoke.
TEST_F(AsyncTest, EventChangedAndInvokedFromManyThreads) {
    Event<int> e;
    std::atomic<long> calls{0};
    e.Subscribe([&](int) { ++calls; });
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < 3; ++i) {
        threads.emplace_back([&] {
            for (int n = 0; n < 300; ++n) {
                auto token = e.Subscribe([&](int) { ++calls; });
                if (n % 3 == 0) e.Invoke(n);
                EXPECT_TRUE(e.Unsubscribe(token));
            }
        });
    }
    threads.emplace_back([&] {
        while (!stop)
            e.SafeInvoke(0);
    });
    for (size_t i = 0; i < 3; ++i)
        threads[i].join();
    // The fourth thread loops until `stop` is set, so it can be joined only after this.
    stop = true;
    threads.back().join();
    EXPECT_EQ(e.Count(), 1u);
    long before = calls;
    e.Invoke(1);
    EXPECT_EQ(calls, before + 1);
}

TEST_F(AsyncTest, EveryRegistrationRunsOnceWhileAnotherThreadCancels) {
    CancellationTokenSource cts;
    std::atomic<int> runs{0};
    std::vector<CancellationTokenRegistration> kept[3];
    std::vector<std::thread> threads;
    // Each thread fills its own list, so push_back needs no lock.
    for (auto& list : kept) {
        threads.emplace_back([&cts, &runs, &list] {
            for (int n = 0; n < 200; ++n)
                list.push_back(cts.Token().Register([&runs] { ++runs; }));
        });
    }
    threads.emplace_back([&] { cts.Cancel(); });
    for (auto& t : threads)
        t.join();
    // 3 threads * 200 registrations. The cancel falls anywhere among them, so a callback
    // registered after it has to run as well, and one registered before it must not run twice.
    EXPECT_EQ(runs, 600);
}

TEST_F(AsyncTest, DisposingARegistrationWaitsForItsRunningCallback) {
    CancellationTokenSource cts;
    std::promise<void> started, release;
    auto releaseGate = release.get_future();
    std::atomic<bool> callbackDone{false};
    auto reg = cts.Token().Register([&] {
        started.set_value();
        releaseGate.wait();
        callbackDone = true;
    });
    std::thread canceler([&] { cts.Cancel(); });
    // Waits until the callback is running; otherwise Dispose could come first and simply remove
    // it.
    started.get_future().wait();
    std::atomic<bool> disposed{false};
    std::thread disposer([&] {
        reg.Dispose();
        EXPECT_TRUE(callbackDone);  // captures may be freed after Dispose returns
        disposed = true;
    });
    // Gives the disposer time to reach Dispose. If it is slower than that, `disposed` is still
    // false, so the check does not depend on the timing.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_FALSE(disposed);
    // Has to come before the joins: the disposer waits for the callback, and the callback waits
    // for this.
    release.set_value();
    disposer.join();
    canceler.join();
    EXPECT_TRUE(disposed);
}

}  // namespace
}  // namespace engine
