/*
 * Checks the helpers around tasks and callbacks: the token that signals quitting, logging of
 * forgotten tasks, polling of operations, waiting with cancellation, and guarded invocation. The
 * fixture starts the engine for each test and captures the log, so entries can be counted from
 * zero. ApplicationUtils keeps static state and is reset on both sides of a test. Timing is part
 * of what is checked: some results must be visible as soon as the triggering call returns, while
 * polled operations move on only when Drain runs the main-thread queue.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "sdk/core/ApplicationUtils.h"
#include "sdk/core/DelegateExtensions.h"
#include "sdk/core/TaskExtensions.h"

using engine::LogLevel;
using Zendrel::Core::ApplicationUtils;
using Zendrel::Core::DelegateExtensions;
using Zendrel::Core::TaskExtensions;

namespace {

class TaskHelpersTest : public testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Initialize();
        ApplicationUtils::ResetForTests();
    }
    void TearDown() override {
        ApplicationUtils::ResetForTests();
        engine::Engine::Shutdown();
    }
    static void Drain() { engine::MainThread::Drain(); }

    // Must stay declared before scoped_, which is initialised from it. Both exist before SetUp
    // runs and outlast TearDown.
    std::shared_ptr<engine::CaptureLogSink> log_ = std::make_shared<engine::CaptureLogSink>();
    engine::ScopedLogSink scoped_{log_};
};

// ---- ApplicationUtils -------------------------------------------------------------------------------------

TEST_F(TaskHelpersTest, QuitTokenBeforeStartUpIsReplacedByInitialize) {
    // Asking before start-up already gives a token that can be cancelled, and asking again gives
    // an equal one, so early callers share a single source.
    auto early = ApplicationUtils::QuitCancellationToken();
    EXPECT_TRUE(early.CanBeCanceled());
    EXPECT_FALSE(early.IsCancellationRequested());
    EXPECT_EQ(ApplicationUtils::QuitCancellationToken(), early);

    ApplicationUtils::Initialize();
    auto live = ApplicationUtils::QuitCancellationToken();
    // Initialize switches to a new source. A token taken before it has no link to the new one and
    // stays uncancelled through the quit below, so code that must hear of quitting has to take its
    // token after Initialize.
    EXPECT_FALSE(live == early);
    EXPECT_FALSE(ApplicationUtils::IsQuitting());

    engine::Application::RunQuitSequence();
    EXPECT_TRUE(ApplicationUtils::IsQuitting());
    EXPECT_TRUE(live.IsCancellationRequested());
    EXPECT_FALSE(early.IsCancellationRequested());
    // After quit every caller gets a cancelled token.
    EXPECT_TRUE(ApplicationUtils::QuitCancellationToken().IsCancellationRequested());
}

TEST_F(TaskHelpersTest, QuitCancelsTheTasksGivenTheToken) {
    ApplicationUtils::Initialize();
    engine::TaskCompletionSource<int> source;
    auto task = TaskExtensions::TaskWithCancellation(source, ApplicationUtils::QuitCancellationToken());
    EXPECT_FALSE(task.IsCompleted());
    // Called directly instead of through the quit sequence. The cancellation reaches the task
    // within this call, without a drain.
    ApplicationUtils::OnQuitting();
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_TRUE(ApplicationUtils::IsQuitting());

    // A second start-up clears the flag and gives a live token again.
    ApplicationUtils::Initialize();
    EXPECT_FALSE(ApplicationUtils::IsQuitting());
    EXPECT_FALSE(ApplicationUtils::QuitCancellationToken().IsCancellationRequested());
}

TEST_F(TaskHelpersTest, QuittingWithoutAnySourceStillGivesACancelledToken) {
    // Neither Initialize nor a request for the token came first, so there is no source to cancel
    // yet. A caller asking afterwards must still be told that the application is quitting.
    ApplicationUtils::OnQuitting();
    EXPECT_TRUE(ApplicationUtils::QuitCancellationToken().IsCancellationRequested());
}

TEST_F(TaskHelpersTest, InitializeRunsAsTheEarliestLoadHook) {
    // Registering does not run the hook yet; running the subsystem registration phase does.
    ApplicationUtils::RegisterLoadHooks();
    engine::Application::RunLoadHooks(engine::LoadPhase::SubsystemRegistration);
    // Taken after the hooks on purpose. Had Initialize not run, this would be an early token,
    // which the quit sequence leaves uncancelled, so the last check proves that the hook did its
    // work.
    auto token = ApplicationUtils::QuitCancellationToken();
    engine::Application::RunQuitSequence();
    EXPECT_TRUE(token.IsCancellationRequested());
}

// ---- TaskExtensions.Forget --------------------------------------------------------------------------------

TEST_F(TaskHelpersTest, ForgetLogsFailuresOnly) {
    // Counts records of every level: a cancelled task leaves no trace, not even a warning.
    TaskExtensions::Forget(engine::FromCanceled());
    EXPECT_EQ(log_->Records().size(), 0u);

    // The task has already failed, so its exception is logged before the call returns.
    TaskExtensions::Forget(engine::FromException(std::make_exception_ptr(std::runtime_error("fetch broke"))));
    EXPECT_EQ(log_->Count(LogLevel::Exception), 1u);
    EXPECT_TRUE(log_->Contains(LogLevel::Exception, "fetch broke"));

    // A default-constructed task, with nothing behind it, is treated as a failure and logged,
    // which brings the count to 2.
    TaskExtensions::Forget(engine::Task<>());
    EXPECT_EQ(log_->Count(LogLevel::Exception), 2u);

    // A task that fails later is logged when it fails; one cancelled later stays silent.
    engine::TaskCompletionSource<> failing, cancelled;
    TaskExtensions::Forget(failing.Task());
    TaskExtensions::Forget(cancelled.Task());
    // Both tasks are still pending, so forgetting them has added nothing yet.
    EXPECT_EQ(log_->Count(LogLevel::Exception), 2u);
    failing.SetException(std::make_exception_ptr(std::logic_error("late")));
    cancelled.SetCanceled();
    EXPECT_EQ(log_->Count(LogLevel::Exception), 3u);
    // Three exceptions and three records in total: the cancelled task added no entry at any level.
    EXPECT_EQ(log_->Records().size(), 3u);
}

// ---- TaskExtensions.ToTask --------------------------------------------------------------------------------

struct FakeOperation {
    // Set by the test. The polling task shares the object through its shared_ptr and so sees the
    // change.
    bool done = false;
    bool isDone() const { return done; }
};

TEST_F(TaskHelpersTest, ToTaskPollsTheOperation) {
    // A finished operation wins over a cancelled token: completion is looked at first, and the
    // task succeeds.
    engine::CancellationTokenSource cancelled;
    cancelled.Cancel();
    auto finished = std::make_shared<FakeOperation>(FakeOperation{true});
    EXPECT_TRUE(TaskExtensions::ToTask(finished, cancelled.Token()).IsCompletedSuccessfully());

    auto operation = std::make_shared<FakeOperation>();
    auto task = TaskExtensions::ToTask(operation);
    // The drain returns although the operation is unfinished, so one pass does not spin on it. It
    // is looked at again in the next drain.
    Drain();
    EXPECT_FALSE(task.IsCompleted());
    operation->done = true;
    Drain();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(TaskHelpersTest, ToTaskEndsAsCancelledOnThePassAfterTheToken) {
    auto operation = std::make_shared<FakeOperation>();
    engine::CancellationTokenSource source;
    auto task = TaskExtensions::ToTask(operation, source.Token());
    Drain();
    source.Cancel();
    // Cancelling the source does not end the task by itself. The token is noticed at the next
    // poll, which the following drain runs.
    EXPECT_FALSE(task.IsCompleted());
    Drain();
    EXPECT_TRUE(task.IsCanceled());
    // A null operation throws from the call itself, rather than giving a faulted task.
    EXPECT_THROW(TaskExtensions::ToTask(std::shared_ptr<FakeOperation>()), std::invalid_argument);
}

// ---- TaskExtensions.TaskWithCancellation ------------------------------------------------------------------

TEST_F(TaskHelpersTest, TaskWithCancellationGivesTheResultOrTheCancellation) {
    // Both outcomes are present before the call: the result is set and the token is cancelled. The
    // result wins, so a finished answer is not thrown away.
    engine::CancellationTokenSource cancelled;
    cancelled.Cancel();
    engine::TaskCompletionSource<std::string> done;
    done.SetResult("id-42");
    auto early = TaskExtensions::TaskWithCancellation(done, cancelled.Token());
    ASSERT_TRUE(early.IsCompletedSuccessfully());
    EXPECT_EQ(early.Result(), "id-42");

    engine::CancellationTokenSource source;
    engine::TaskCompletionSource<std::string> answer;
    auto later = TaskExtensions::TaskWithCancellation(answer, source.Token());
    // The result passes through at once, with no drain between setting and reading it.
    answer.SetResult("id-7");
    EXPECT_EQ(later.Result(), "id-7");
    source.Cancel();  // after completion: nothing changes
    EXPECT_TRUE(later.IsCompletedSuccessfully());

    engine::TaskCompletionSource<std::string> silent;
    engine::CancellationTokenSource first;
    auto cancelledFirst = TaskExtensions::TaskWithCancellation(silent, first.Token());
    first.Cancel();
    EXPECT_TRUE(cancelledFirst.IsCanceled());
    // Cancellation completes the source itself, not just the returned task. An answer that comes
    // late must therefore use TrySetResult, which reports false.
    EXPECT_FALSE(silent.TrySetResult("too late"));

    engine::TaskCompletionSource<> failing;
    // With a token that cannot be cancelled, the source alone decides. Its failure passes through,
    // and Result() throws the original exception type again.
    auto faulted = TaskExtensions::TaskWithCancellation(failing, engine::CancellationToken::None());
    failing.SetException(std::make_exception_ptr(std::runtime_error("native failed")));
    EXPECT_TRUE(faulted.IsFaulted());
    EXPECT_THROW(faulted.Result(), std::runtime_error);
}

// ---- DelegateExtensions.SafeInvoke ------------------------------------------------------------------------

TEST_F(TaskHelpersTest, SafeInvokeSwallowsAndLogsTheCallbacksFailure) {
    // Calling an empty std::function directly would throw std::bad_function_call. SafeInvoke skips
    // it and logs nothing.
    std::function<void(int)> none;
    DelegateExtensions::SafeInvoke(none, 1);
    EXPECT_EQ(log_->Records().size(), 0u);

    int received = 0;
    DelegateExtensions::SafeInvoke(std::function<void(int)>([&](int v) { received = v; }), 5);
    EXPECT_EQ(received, 5);

    std::function<void(const std::string&)> failing = [](const std::string&) {
        throw std::runtime_error("handler");
    };
    // The exception stops inside SafeInvoke: the caller carries on, and the log gets one entry
    // with the message.
    EXPECT_NO_THROW(DelegateExtensions::SafeInvoke(failing, std::string("event")));
    EXPECT_EQ(log_->Count(LogLevel::Exception), 1u);
    EXPECT_TRUE(log_->Contains(LogLevel::Exception, "handler"));
}

}  // namespace
