/*
 * Checks in which frame delays, yields, next-frame waits and polled conditions resume. A driven
 * frame advances the clock and frame time, runs the update callback, pumps the scheduler and then
 * drains the main-thread queue. Waits are mostly started in that callback, where game code would
 * start them, and coroutines note the frame number on resuming. Frames last 1/60 second, so
 * expected frame counts follow from the durations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameDriver.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/async/TaskScheduler.h"

namespace engine {
namespace {

using testing::AsyncTest;

// Records "<name>@<frame>" when it resumes.
Task<> Resumes(Task<> wait, std::string name, std::vector<std::string>* log) {
    co_await wait;
    log->push_back(name + "@" + std::to_string(Time::frameCount()));
}

Task<> YieldsTwice(std::vector<std::string>* log) {
    co_await Yield();
    // The first yield resumes in the drain of the very frame that started it, hence frame 1.
    log->push_back("yield1@" + std::to_string(Time::frameCount()));
    co_await Yield();  // awaited inside the drain: the next drain
    log->push_back("yield2@" + std::to_string(Time::frameCount()));
}

Task<> DelayThenNextFrame(std::vector<std::string>* log) {
    co_await Delay(0);
    log->push_back("delay@" + std::to_string(Time::frameCount()));
    co_await NextFrame();  // registered inside frame 1's drain
    log->push_back("next@" + std::to_string(Time::frameCount()));
}

// The frame in which a wait resumed, or -1 before that.
Task<> MarksFrame(Task<> wait, long* frame) {
    // Cancellation or a fault throws out of this await, so the frame number is not written and
    // keeps its starting value.
    co_await wait;
    *frame = Time::frameCount();
}

TEST_F(AsyncTest, WaitsResumeInTheExpectedFrames) {
    std::vector<std::string> log;
    // Held outside the callback so that the tasks live on across the three frames.
    Task<> next, delay0, yields;
    frames_.Frame([&] {
        yields = YieldsTwice(&log);
        next = Resumes(NextFrame(), "next", &log);
        delay0 = Resumes(Delay(0), "delay0", &log);
    });
    frames_.Frame();
    frames_.Frame();
    // The zero delay ends in its own frame, while the next-frame wait needs frame 2. There the
    // second yield comes first, having been queued during the drain of frame 1.
    EXPECT_EQ(log, (std::vector<std::string>{"yield1@1", "delay0@1", "yield2@2", "next@2"}));
}

TEST_F(AsyncTest, NextFrameAwaitedDuringTheDrainWaitsForTheFollowingFrame) {
    std::vector<std::string> log;
    Task<> t;
    frames_.Frame([&] { t = DelayThenNextFrame(&log); });
    frames_.Frame();
    frames_.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"delay@1", "next@2"}));
}

// At 1/60 second per frame, 0.1 s takes 6 frames. On the scaled clock at half speed it takes 12,
// and at scale 0 it does not end. Zero and negative delays finish in the frame that started them,
// even on a stopped clock.
TEST_F(AsyncTest, DelaysLastTheirTimeOnTheirClock) {
    struct Case {
        TimeKind kind;
        float timeScale;
        double seconds;
        long framesAfter;  // frames after the one that started the delay; -1: not within the budget
    };
    const Case cases[] = {
        {TimeKind::Real, 1.f, 0.1, 6},    {TimeKind::Real, 0.5f, 0.1, 6},
        {TimeKind::Scaled, 1.f, 0.1, 6},  {TimeKind::Scaled, 0.5f, 0.1, 12},
        {TimeKind::Scaled, 0.f, 0.1, -1}, {TimeKind::Real, 1.f, 0.0, 0},
        {TimeKind::Real, 1.f, -3.0, 0},   {TimeKind::Real, 1.f, std::numeric_limits<double>::infinity(), -1},
        {TimeKind::Scaled, 0.f, 0.0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(c.kind) << " scale " << c.timeScale
                                          << " seconds " << c.seconds);
        // Set before the frame starts, because the frame's scaled time is derived from it.
        Time::setTimeScale(c.timeScale);
        long start = 0, resumed = -1;
        Task<> t;
        frames_.Frame([&] {
            start = Time::frameCount();
            t = MarksFrame(Delay(c.seconds, {}, c.kind), &resumed);
        });
        // The 40 frames leave ample room for the longest finite case, 12, and bound the endless
        // ones.
        frames_.FramesUntil([&] { return resumed >= 0; }, 40);
        EXPECT_EQ(resumed < 0 ? -1 : resumed - start, c.framesAfter);
        // Drops the waits that did not end. Otherwise such a coroutine could resume in a later
        // case and write through its pointer to a `resumed` that no longer exists.
        TaskScheduler::Reset();
    }
}

TEST_F(AsyncTest, CancellingAWaitBeforeDuringAndAfterIt) {
    {
        SCOPED_TRACE("before");
        CancellationTokenSource cts;
        cts.Cancel();
        long resumed = -1;
        Task<> t = MarksFrame(Delay(1.0, cts.Token()), &resumed);
        EXPECT_TRUE(t.IsCanceled());  // no suspension at all
        // Nothing was handed to the scheduler, as the token was already canceled.
        EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
    }
    {
        SCOPED_TRACE("during");
        CancellationTokenSource cts;
        long resumed = -1;
        Task<> delay = Delay(10.0, cts.Token());
        Task<> t = MarksFrame(delay, &resumed);
        frames_.Frames(2);
        // Canceled in the update step, ahead of the pump and drain, so the delay and its awaiter
        // are both finished when this frame returns.
        frames_.Frame([&] { cts.Cancel(); });
        EXPECT_TRUE(delay.IsCanceled());
        EXPECT_TRUE(t.IsCanceled());  // the awaiter got OperationCanceledException
        EXPECT_EQ(resumed, -1);
        // One more frame gives the scheduler the chance to discard its entry for the canceled
        // delay.
        frames_.Frame();
        EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
    }
    {
        SCOPED_TRACE("after");
        CancellationTokenSource cts;
        Task<> delay = Delay(0.0, cts.Token());
        frames_.Frame();
        // The delay has already succeeded, and a later cancel must not change that outcome.
        cts.Cancel();
        frames_.Frame();
        EXPECT_TRUE(delay.IsCompletedSuccessfully());
    }
    {
        SCOPED_TRACE("between frames, every kind of wait");
        CancellationTokenSource cts;
        std::vector<Task<>> waits = {Delay(5.0, cts.Token(), TimeKind::Scaled), NextFrame(cts.Token()),
                                     WaitUntil([] { return false; }, cts.Token())};
        cts.Cancel();
        for (auto& w : waits)
            EXPECT_FALSE(w.IsCompleted());  // completes in the drain, on the main thread
        // The drain alone completes the canceled waits; no pump and no advance of time is needed.
        MainThread::Drain();
        for (auto& w : waits)
            EXPECT_TRUE(w.IsCanceled());
    }
}

TEST_F(AsyncTest, WaitUntilPollsOncePerFrameInThePump) {
    int calls = 0;
    bool ready = false;
    long resumed = -1;
    Task<> t = MarksFrame(WaitUntil([&] {
                              ++calls;
                              return ready;
                          }),
                          &resumed);
    // Creating the wait does not evaluate the predicate; the first call belongs to the first pump.
    EXPECT_EQ(calls, 0);
    frames_.Frames(2);
    // The flag is set before the pump of frame 3, so the third call sees it and the awaiter
    // resumes in that same frame.
    frames_.Frame([&] { ready = true; });
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(resumed, 3);
    frames_.Frames(2);
    // A satisfied predicate is not polled again.
    EXPECT_EQ(calls, 3);
}

TEST_F(AsyncTest, WaitUntilFaultsWhenThePredicateThrows) {
    Task<> t = WaitUntil([]() -> bool { throw std::runtime_error("predicate"); });
    // The exception stays inside the task and does not escape from the pump into the frame.
    frames_.Frame();
    ASSERT_TRUE(t.IsFaulted());
    EXPECT_THROW(t.Result(), std::runtime_error);
}

TEST_F(AsyncTest, CancelAfterRunsOnRealTimeInThePump) {
    Time::setTimeScale(0.f);  // paused game: real time goes on
    CancellationTokenSource cts;
    long canceledAt = -1;
    auto reg = cts.Token().Register([&] { canceledAt = Time::frameCount(); });
    frames_.Frame([&] { cts.CancelAfter(0.1); });
    frames_.FramesUntil([&] { return canceledAt >= 0; }, 20);
    // The timer is armed in frame 1 and 0.1 s is 6 frames, so the callback runs in frame 7 despite
    // the time scale of 0.
    EXPECT_EQ(canceledAt, 7);

    CancellationTokenSource rearmed;
    rearmed.CancelAfter(0.05);
    rearmed.CancelAfter(0.2);  // replaces the first
    // The first timer would have fired after 3 frames, so still being uncanceled after 6 proves
    // that it was replaced. The second needs 12 frames, and 13 have passed after the next call.
    frames_.Frames(6);
    EXPECT_FALSE(rearmed.IsCancellationRequested());
    frames_.Frames(7);
    EXPECT_TRUE(rearmed.IsCancellationRequested());

    CancellationTokenSource disarmed(0.05);
    // The constructor arms a timer of 3 frames, and an infinite time takes it back.
    disarmed.CancelAfter(std::numeric_limits<double>::infinity());
    frames_.Frames(10);
    EXPECT_FALSE(disarmed.IsCancellationRequested());

    { CancellationTokenSource gone(0.0); }
    frames_.Frame();  // a timer of a destroyed source is dropped quietly
    EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
}

TEST_F(AsyncTest, DelayWithACancelAfterTokenEndsCanceled) {
    CancellationTokenSource cts;
    cts.CancelAfter(0.05);
    Task<> t = Delay(1.0, cts.Token());
    int frames = frames_.FramesUntil([&] { return t.IsCompleted(); }, 100);
    EXPECT_TRUE(t.IsCanceled());
    // The token fires after 0.05 s, which is 3 frames, and the delay ends in that frame instead of
    // after its own 60.
    EXPECT_EQ(frames, 3);
}

}  // namespace
}  // namespace engine
