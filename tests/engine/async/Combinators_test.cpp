/*
 * Checks how several tasks are combined into one, either waiting for all of them or for the first.
 * Completion sources are completed by hand in a chosen order, and the combined task is inspected
 * between the steps. No frames are run, because completing a source on the test's thread carries
 * through to the combined task at once. Faults that a test leaves behind are read on purpose,
 * since an unread fault is logged when its last handle goes.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "FrameDriver.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/WhenAll.h"

namespace engine {
namespace {

using testing::AsyncTest;

std::exception_ptr Error(const char* message) {
    return std::make_exception_ptr(std::runtime_error(message));
}

// Rethrows to get at the message, so the pointer must not be null. An exception that does not
// derive from std::exception would pass through to the caller.
std::string MessageOf(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    }
}

// Takes the result through co_await rather than Result(), so the awaiting path is covered as well.
// The vector is a by-value parameter and therefore lives in the coroutine frame.
Task<std::vector<int>> AwaitAll(std::vector<Task<int>> tasks) {
    co_return co_await WhenAll(std::move(tasks));
}

TEST_F(AsyncTest, WhenAllWaitsForEveryTaskAndKeepsTheirOrder) {
    TaskCompletionSource<int> a, b, c;
    Task<std::vector<int>> all = AwaitAll({a.Task(), b.Task(), c.Task()});
    // Completed in the order c, a, b, yet the result is {1, 2, 3}: values are placed by position
    // in the input, not by time of completion.
    c.SetResult(3);
    a.SetResult(1);
    EXPECT_FALSE(all.IsCompleted());
    b.SetResult(2);
    ASSERT_TRUE(all.IsCompletedSuccessfully());
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));

    // With no tasks there is nothing to wait for, so both forms are complete on return.
    EXPECT_EQ(WhenAll(std::vector<Task<int>>{}).Result(), std::vector<int>{});
    EXPECT_TRUE(WhenAll(std::vector<Task<>>{}).IsCompletedSuccessfully());
}

TEST_F(AsyncTest, WhenAllFaultsWithTheFirstFaultOnceAllHaveCompleted) {
    TaskCompletionSource<int> a, b, c;
    Task<std::vector<int>> all = WhenAll(std::vector<Task<int>>{a.Task(), b.Task(), c.Task()});
    // The last task in the list fails first, so the expected message tells first in time apart
    // from first in position.
    c.SetException(Error("c first"));
    EXPECT_FALSE(all.IsCompleted());  // the others keep running
    b.SetException(Error("b second"));
    b.Task().Forget();
    EXPECT_FALSE(all.IsCompleted());
    a.SetResult(1);
    ASSERT_TRUE(all.IsFaulted());
    EXPECT_EQ(MessageOf(all.Exception()), "c first");
    EXPECT_EQ(a.Task().Result(), 1);
}

TEST_F(AsyncTest, WhenAllStateTable) {
    // The outcomes rank: a fault outweighs a cancellation, and a cancellation outweighs success.
    // An empty handle counts as a fault.
    struct Case {
        const char* name;
        std::vector<Task<>> tasks;
        TaskStatus expected;
    };
    const Case cases[] = {
        {"all done", {CompletedTask(), CompletedTask()}, TaskStatus::RanToCompletion},
        {"one canceled", {CompletedTask(), FromCanceled()}, TaskStatus::Canceled},
        {"canceled and faulted", {FromCanceled(), FromException(Error("f"))}, TaskStatus::Faulted},
        {"empty handle", {CompletedTask(), Task<>()}, TaskStatus::Faulted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Task<> all = WhenAll(c.tasks);
        EXPECT_EQ(all.Status(), c.expected);
        all.Exception();  // observed
    }
}

TEST_F(AsyncTest, WhenAllOfMixedTypes) {
    TaskCompletionSource<std::string> text;
    TaskCompletionSource<> done;
    // Tasks of different result types combine into a task without a value. The first input is
    // already complete, so the two sources decide when it ends.
    Task<> all = WhenAll(FromResult(1), text.Task(), done.Task());
    text.SetResult("x");
    EXPECT_FALSE(all.IsCompleted());
    done.SetResult();
    EXPECT_TRUE(all.IsCompletedSuccessfully());
}

TEST_F(AsyncTest, WhenAllObservesTheFaultsItCarries) {
    {
        TaskCompletionSource<> a, b;
        Task<> all = WhenAll(std::vector<Task<>>{a.Task(), b.Task()});
        a.SetException(Error("a"));
        b.SetException(Error("b"));
        // Reading the combined task once also settles the fault of `b`, which it does not report
        // itself.
        EXPECT_THROW(all.Result(), std::runtime_error);
    }
    // Checked after the block, because unobserved faults are logged when the last handles are
    // released.
    EXPECT_EQ(log_->Count(LogLevel::Exception), 0u);
}

TEST_F(AsyncTest, WhenAnyCompletesWithTheFirstTaskWhateverItsState) {
    TaskCompletionSource<int> a, b;
    Task<Task<int>> any = WhenAny(std::vector<Task<int>>{a.Task(), b.Task()});
    Task<size_t> index = WhenAnyIndex(a.Task(), b.Task());
    EXPECT_FALSE(any.IsCompleted());
    b.SetException(Error("b"));
    // The combined task succeeds although `b` failed; it reports which task finished, not how.
    ASSERT_TRUE(any.IsCompletedSuccessfully());
    // Comparing shared states proves that the very same task is returned, not a new one with an
    // equal outcome.
    EXPECT_EQ(any.Result().SharedState(), b.Task().SharedState());
    EXPECT_EQ(index.Result(), 1u);
    a.SetResult(1);  // later completions change nothing
    EXPECT_EQ(index.Result(), 1u);
    // The outer Result yields the finished task and the inner one rethrows its fault.
    EXPECT_THROW(any.Result().Result(), std::runtime_error);

    // Both inputs are complete from the start, so the lower index wins, even though that task is
    // canceled.
    EXPECT_EQ(WhenAnyIndex(std::vector<Task<>>{FromCanceled(), CompletedTask()}).Result(), 0u);
    // An empty list has no task that could ever finish first, so the result is a fault instead of
    // an endless wait.
    Task<Task<int>> none = WhenAny(std::vector<Task<int>>{});
    EXPECT_TRUE(none.IsFaulted());
    none.Exception();
}

}  // namespace
}  // namespace engine
