/*
 * Checks when a failed task ends up in the log. A fault is logged once, either through Forget or
 * when the last handle goes without anybody having looked at it. Awaiting the task, or reading its
 * exception or result, counts as looking. Tasks are therefore created in inner blocks and the log
 * is checked after the block has released them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "FrameDriver.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/TaskScheduler.h"

namespace engine {
namespace {

using testing::AsyncTest;

// With a pending wait the throw happens in a later frame; with a completed one the returned task
// is already faulted.
Task<> FailsAfter(Task<> wait, const char* message) {
    co_await wait;
    throw std::runtime_error(message);
}

// Swallows the fault, so that awaiting is the one thing that marks `t` as observed and this
// coroutine itself succeeds.
Task<> Observes(Task<> t) {
    try {
        co_await t;
    } catch (const std::runtime_error&) {
    }
}

TEST_F(AsyncTest, ForgetLogsAFailureOnceWithItsTypeAndCallSite) {
    {
        Task<> t = FailsAfter(Delay(0), "lost request");
        t.Forget();
        t.Forget();  // a second Forget adds nothing
        // The delay is still pending, so Forget has had nothing to report yet.
        EXPECT_EQ(log_->Count(LogLevel::Exception), 0u);
        frames_.Frame();
        ASSERT_EQ(log_->Count(LogLevel::Exception), 1u);
    }
    // The last handle is gone too: no second, "unobserved" record.
    ASSERT_EQ(log_->Count(LogLevel::Exception), 1u);
    auto record = log_->Records().back();
    EXPECT_EQ(record.message, "lost request");
    // Searches for a part of the name, because the full type name is spelled differently by
    // different compilers.
    EXPECT_NE(record.exceptionType.find("runtime_error"), std::string::npos);
    EXPECT_NE(record.trace.find("Task.Forget"), std::string::npos);
    // The trace names the file that called Forget, not the place of the throw.
    EXPECT_NE(record.trace.find("Forget_test.cpp"), std::string::npos);
}

TEST_F(AsyncTest, ForgetIsSilentOnCancellationAndSuccess) {
    CancellationTokenSource cts;
    Forget(Delay(5.0, cts.Token()));
    Forget(FromCanceled());
    Forget(CompletedTask());
    // Comes after Forget, so the delay is forgotten while pending and canceled long before its
    // five seconds are up.
    cts.Cancel();
    frames_.Frames(2);
    // Expects no records at all, whatever their level.
    EXPECT_TRUE(log_->Records().empty());
}

TEST_F(AsyncTest, UnobservedFaultIsLoggedWhenTheLastHandleGoes) {
    {
        Task<> t = FailsAfter(CompletedTask(), "nobody looked");
        // Two handles share one fault; the block's end releases both and exactly one record must
        // appear.
        Task<> copy = t;
        // The task has already failed here, but nothing is logged while a handle could still be
        // used to look at it.
        EXPECT_EQ(log_->Count(LogLevel::Exception), 0u);
    }
    ASSERT_EQ(log_->Count(LogLevel::Exception), 1u);
    EXPECT_TRUE(log_->Contains(LogLevel::Exception, "nobody looked"));
    EXPECT_NE(log_->Records().back().trace.find("Unobserved"), std::string::npos);
}

TEST_F(AsyncTest, ObservedFaultsAreNotLoggedAgain) {
    {
        Task<> awaited = FailsAfter(CompletedTask(), "awaited");
        Task<> observer = Observes(awaited);
        Task<> read = FailsAfter(CompletedTask(), "read");
        EXPECT_NE(read.Exception(), nullptr);
        Task<> resultRead = FailsAfter(CompletedTask(), "result");
        EXPECT_THROW(resultRead.Result(), std::runtime_error);
        // Left unread on purpose: a cancellation is not a failure and needs no observer.
        Task<> canceled = FromCanceled();
    }
    EXPECT_EQ(log_->Count(LogLevel::Exception), 0u);
}

}  // namespace
}  // namespace engine
