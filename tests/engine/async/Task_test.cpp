/*
 * Checks the life of a task coroutine: its eager start, its suspension and resumption, how its
 * outcome is stored, and when its frame is destroyed. Small coroutines leave marks in a trace or
 * in flags that the tests read from outside. Tests that need exact control complete a source by
 * hand, while those about delays run frames. The last ones show that a frame which can no longer
 * be resumed is released, although its task then stays incomplete for good.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameDriver.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/TaskScheduler.h"

namespace engine {
namespace {

using testing::AsyncTest;

// Sets its flag when destroyed: shows that a coroutine frame's locals were released.
struct Guard {
    // Points to a flag of the test, which must outlive the coroutine frame holding the guard.
    bool* destroyed;
    ~Guard() { *destroyed = true; }
};

// The two marks show how far the body got: "before" alone means that it is suspended at the await.
Task<int> Twice(Task<int> input, std::vector<std::string>* trace) {
    trace->push_back("before");
    int v = co_await input;
    trace->push_back("after");
    co_return v * 2;
}

Task<> Throws(Task<> before, std::string message) {
    co_await before;
    throw std::runtime_error(message);
}

Task<> ThrowsCancel(Task<> before) {
    co_await before;
    throw OperationCanceledException();
}

Task<std::string> Forward(Task<int> input) {
    int v = co_await input;  // a fault or cancellation of input propagates
    co_return std::to_string(v);
}

Task<> WaitsForever(Task<> never, bool* destroyed) {
    // Created before the await, so it is part of the suspended frame. The flag thus turns true
    // when the frame is destroyed, whether or not the body was ever resumed.
    Guard guard{destroyed};
    co_await never;
}

// Two separate flags tell a normal end, where both are set, from a frame dropped while waiting,
// where `finished` stays false.
Task<> WaitsOnDelay(double seconds, bool* destroyed, bool* finished) {
    Guard guard{destroyed};
    co_await Delay(seconds);
    *finished = true;
}

Task<> AwaitsInner(Task<> inner, bool* destroyed) {
    Guard guard{destroyed};
    co_await inner;
}

TEST_F(AsyncTest, CoroutineRunsEagerlyUntilItsFirstSuspension) {
    TaskCompletionSource<int> tcs;
    std::vector<std::string> trace;
    // The call itself runs the body up to the await, without any frame being driven.
    Task<int> t = Twice(tcs.Task(), &trace);
    EXPECT_EQ(trace, std::vector<std::string>{"before"});
    EXPECT_EQ(t.Status(), TaskStatus::Running);

    tcs.SetResult(21);  // completed on the main thread: the awaiter resumes inline
    EXPECT_EQ(trace, (std::vector<std::string>{"before", "after"}));
    ASSERT_TRUE(t.IsCompletedSuccessfully());
    EXPECT_EQ(t.Result(), 42);
}

TEST_F(AsyncTest, CompletedTaskRunsToTheEndSynchronously) {
    std::vector<std::string> trace;
    // The input is complete already, so the await does not suspend and both marks are there when
    // the call returns.
    Task<int> t = Twice(FromResult(5), &trace);
    EXPECT_EQ(trace, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(t.Result(), 10);
}

TEST_F(AsyncTest, ThrowingCoroutineFaultsAndCancellationCancels) {
    Task<> faulted = Throws(CompletedTask(), "boom");
    // This one exception type is turned into the canceled state; others make the task faulted.
    Task<> canceled = ThrowsCancel(CompletedTask());

    EXPECT_TRUE(faulted.IsFaulted());
    EXPECT_TRUE(faulted.IsCompleted());
    EXPECT_FALSE(faulted.IsCanceled());
    EXPECT_THROW(faulted.Result(), std::runtime_error);

    EXPECT_TRUE(canceled.IsCanceled());
    EXPECT_TRUE(canceled.IsCompleted());
    EXPECT_FALSE(canceled.IsFaulted());
    EXPECT_EQ(canceled.Exception(), nullptr);  // a cancellation is not a failure
    EXPECT_THROW(canceled.Result(), OperationCanceledException);
}

TEST_F(AsyncTest, AwaitingPropagatesTheStateOfTheAwaitedTask) {
    struct Case {
        const char* name;
        Task<int> input;
        TaskStatus expected;
    };
    std::vector<Case> cases = {
        {"result", FromResult(7), TaskStatus::RanToCompletion},
        {"fault", FromException<int>(std::make_exception_ptr(std::runtime_error("bad"))),
         TaskStatus::Faulted},
        {"canceled", FromCanceled<int>(), TaskStatus::Canceled},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Forward handles nothing itself, so the awaited task's outcome becomes its own, and only
        // the success case reaches the conversion to "7".
        Task<std::string> t = Forward(c.input);
        EXPECT_EQ(t.Status(), c.expected);
        if (c.expected == TaskStatus::RanToCompletion) {
            EXPECT_EQ(t.Result(), "7");
        }
        if (c.expected == TaskStatus::Faulted) {
            try {
                std::rethrow_exception(t.Exception());
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "bad");  // the very exception, not a wrapper
            }
        }
    }
}

TEST_F(AsyncTest, ATaskCanBeAwaitedManyTimes) {
    TaskCompletionSource<int> tcs;
    std::vector<std::string> trace;
    Task<int> a = Twice(tcs.Task(), &trace);
    Task<int> b = Twice(tcs.Task(), &trace);
    // One completion resumes both waiting coroutines, and each gets its own copy of the value: 4 *
    // 2 = 8.
    tcs.SetResult(4);
    EXPECT_EQ(a.Result(), 8);
    EXPECT_EQ(b.Result(), 8);
    Task<int> late = Twice(tcs.Task(), &trace);  // already completed: no suspension
    EXPECT_EQ(late.Result(), 8);
}

TEST_F(AsyncTest, ResultAndAwaitOfIncompleteOrEmptyTasksThrowLogicError) {
    TaskCompletionSource<int> tcs;
    // Result does not wait for completion; asking too early is a logic error.
    EXPECT_THROW(tcs.Task().Result(), std::logic_error);
    Task<int> empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_FALSE(empty.IsCompleted());
    EXPECT_THROW(empty.Result(), std::logic_error);
    // The await of an empty handle throws inside the coroutine, so the call returns normally and
    // the error is kept as the fault of `t`.
    Task<std::string> t = Forward(empty);
    EXPECT_THROW(t.Result(), std::logic_error);
    tcs.SetResult(0);
}

TEST_F(AsyncTest, CompletionSourceCompletesOnceAndSetThrowsAfterwards) {
    TaskCompletionSource<int> tcs;
    EXPECT_TRUE(tcs.TrySetResult(1));
    // The Try forms report a late completion by returning false, while the Set forms throw.
    // Neither replaces the first value, so the result is still 1.
    EXPECT_FALSE(tcs.TrySetResult(2));
    EXPECT_FALSE(tcs.TrySetCanceled());
    EXPECT_FALSE(tcs.TrySetException(std::make_exception_ptr(std::runtime_error("x"))));
    EXPECT_THROW(tcs.SetResult(3), std::logic_error);
    EXPECT_THROW(tcs.SetCanceled(), std::logic_error);
    EXPECT_EQ(tcs.Task().Result(), 1);

    TaskCompletionSource<> canceled;
    canceled.SetCanceled();
    EXPECT_TRUE(canceled.Task().IsCanceled());
    EXPECT_THROW(canceled.SetResult(), std::logic_error);
}

TEST_F(AsyncTest, AsynchronousContinuationsWaitForTheDrain) {
    TaskCompletionSource<int> inlineTcs;
    // With this option an awaiter is queued for the main-thread drain rather than resumed from
    // within SetResult. Code that completes the source then does not run foreign code in the
    // middle of its own work.
    TaskCompletionSource<int> asyncTcs(TaskCreationOptions::RunContinuationsAsynchronously);
    std::vector<std::string> inlineTrace, asyncTrace;
    Task<int> a = Twice(inlineTcs.Task(), &inlineTrace);
    Task<int> b = Twice(asyncTcs.Task(), &asyncTrace);

    inlineTcs.SetResult(1);
    asyncTcs.SetResult(1);
    EXPECT_TRUE(a.IsCompleted());
    EXPECT_FALSE(b.IsCompleted());
    EXPECT_TRUE(asyncTcs.Task().IsCompleted());  // the source's own task completes at once
    frames_.Frame();
    EXPECT_EQ(b.Result(), 2);
}

TEST_F(AsyncTest, ExceptionAfterResumingFromDrainBecomesTheTaskFault) {
    // The zero delay makes the coroutine suspend, so the throw happens while the drain is resuming
    // it and no caller is left on the stack.
    Task<> t = Throws(Delay(0), "late");
    frames_.Frame();
    ASSERT_TRUE(t.IsFaulted());
    EXPECT_EQ(log_->Count(LogLevel::Exception), 0u);  // never reached the drain's guard
    EXPECT_THROW(t.Result(), std::runtime_error);
}

TEST_F(AsyncTest, DroppingTheHandleOfASuspendedTaskLetsItFinish) {
    bool destroyed = false, finished = false;
    // The temporary handle is gone after this statement; the pending delay keeps the coroutine
    // alive. It needs 3 frames and 10 are run.
    WaitsOnDelay(0.05, &destroyed, &finished).Forget();
    frames_.Frames(10);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(destroyed);
}

TEST_F(AsyncTest, ResetDropsPendingWaitsAndTheChainsAwaitingThem) {
    bool innerDestroyed = false, innerFinished = false, outerDestroyed = false;
    // Builds a chain: `outer` awaits `inner`, which awaits a ten-second delay held by the
    // scheduler.
    Task<> inner = WaitsOnDelay(10.0, &innerDestroyed, &innerFinished);
    Task<> outer = AwaitsInner(inner, &outerDestroyed);

    TaskScheduler::Reset();
    // Dropping the delay destroys the frame of `inner`, and since that can no longer complete, the
    // frame of `outer` goes as well.
    EXPECT_TRUE(innerDestroyed);
    EXPECT_TRUE(outerDestroyed);
    EXPECT_FALSE(innerFinished);
    EXPECT_FALSE(outer.IsCompleted());  // nothing can complete it any more
    EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
    // Running on must not touch the destroyed frames.
    frames_.Frames(3);
}

TEST_F(AsyncTest, LastCompletionSourceGoneReleasesItsAwaiters) {
    bool destroyed = false;
    Task<> waiting;
    {
        TaskCompletionSource<> tcs;
        // Both sources refer to the same task, so the waiting coroutine has to survive until the
        // second one is gone too.
        TaskCompletionSource<> copy = tcs;
        waiting = WaitsForever(tcs.Task(), &destroyed);
        Task<> keepTheTask = tcs.Task();
        { auto dropCopy = std::move(copy); }
        EXPECT_FALSE(destroyed);  // one source left: it may still complete
    }
    // The frame is released although the test still holds the handle of the waiting task.
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(waiting.IsCompleted());
}

TEST_F(AsyncTest, AwaitingATaskWhoseSourcesAreAllGoneReleasesTheFrame) {
    bool destroyed = false;
    Task<> orphan;
    {
        TaskCompletionSource<> tcs;
        orphan = tcs.Task();
    }
    // Nothing can complete `orphan` any more, so the frame is released during this call instead of
    // being suspended forever. The returned handle stays usable and reports an incomplete task.
    Task<> waiting = WaitsForever(orphan, &destroyed);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(waiting.IsCompleted());
}

}  // namespace
}  // namespace engine
