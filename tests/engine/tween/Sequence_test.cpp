/*
 * Sequences are built from child tweens, intervals and callbacks, then stepped frame by frame
 * while the tests read transforms and a journal of callback names. Times within a sequence count
 * from the end of its own delay, and a child takes its start value when the timeline reaches it.
 * The frame step is exact in binary, so a test can stop right on a boundary between two children.
 * The journal shows both which callbacks ran and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"

namespace {

using engine::LoopType;
using engine::Transform;
using engine::TweenHandle;
using engine::Tweens;
using engine::TweenSequence;
using engine::Vector3;

class SequenceTest : public TweenTest {
  protected:
    // The returned callback holds its own copy of the text but refers to the fixture through this,
    // so it must not run after the test object is gone.
    std::function<void()> Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }
    std::vector<std::string> journal;
};

TEST_F(SequenceTest, TimelinePlacesTweensAndRunsCallbacksInOrder) {
    Transform& t = Make();
    // Created before the other tweens but appended last, to show that the place on the timeline
    // decides when it runs, not the order of creation.
    TweenHandle second = Tweens::MoveX(t, 3.0f, 1.0f).OnComplete(Note("second done"));
    TweenSequence seq = Tweens::Sequence()
                            .Append(Tweens::MoveX(t, 1.0f, 1.0f))
                            .Join(Tweens::ScaleX(t, 2.0f, 1.0f))
                            .AppendCallback(Note("after first"))
                            .AppendInterval(0.5f)
                            .Append(second)
                            .InsertCallback(0.25f, Note("early"))
                            .OnComplete(Note("sequence done"));
    // One second for the first move, with the joined scale alongside it, then 0.5 for the interval
    // and 1 for the second move. Callbacks take no time.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    Run(0.5);
    EXPECT_NEAR(t.position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(t.localScale().x, 1.5f, 1e-4f);
    EXPECT_EQ(journal, (std::vector<std::string>{"early"}));
    // Now at 1.5, the very end of the interval, so x still holds the first move's final value.
    Run(1.0);
    EXPECT_FLOAT_EQ(t.position().x, 1.0f);  // the interval
    Run(0.5);
    // The second move took its start value when it started, from where the first one ended.
    EXPECT_NEAR(t.position().x, 2.0f, 1e-4f);
    // The child's own OnComplete runs before that of the sequence, although both fall on the same
    // frame.
    Run(0.5);
    EXPECT_FLOAT_EQ(t.position().x, 3.0f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(journal, (std::vector<std::string>{"early", "after first", "second done", "sequence done"}));
}

TEST_F(SequenceTest, RestartLoopsRewindChildrenAndRepeatCallbacks) {
    Transform& t = Make();
    TweenSequence seq = Tweens::Sequence()
                            .AppendCallback(Note("start"))
                            .Append(Tweens::MoveX(t, 2.0f, 0.5f))
                            .Append(Tweens::MoveY(t, 2.0f, 0.5f))
                            .AppendCallback(Note("end"))
                            .SetLoops(2)
                            .OnComplete(Note("done"));
    // The second loop is 0.25 in, halfway through the first move, so x is 1. Y is 0 again because
    // restarting put back the child that has not begun in this loop.
    Run(1.25);
    EXPECT_EQ(t.position(), Vector3(1, 0, 0));
    Run(0.75);
    EXPECT_EQ(t.position(), Vector3(2, 2, 0));
    EXPECT_FALSE(seq.IsActive());
    // The callbacks at the very start and the very end both repeat in each loop, while OnComplete
    // waits for the last one.
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "end", "start", "end", "done"}));
}

TEST_F(SequenceTest, YoyoLoopPlaysTheTimelineBackWithoutCallbacks) {
    Transform& t = Make();
    Tweens::Sequence()
        .Append(Tweens::MoveX(t, 2.0f, 0.5f))
        .AppendCallback(Note("middle"))
        .Append(Tweens::MoveY(t, 2.0f, 0.5f))
        .SetLoops(3, LoopType::Yoyo);
    // The second loop runs backwards, so 0.25 into it the timeline stands at 0.75: x is complete
    // and y is halfway back.
    Run(1.25);
    EXPECT_EQ(t.position(), Vector3(2, 1, 0));
    Run(0.5);
    EXPECT_EQ(t.position(), Vector3(1, 0, 0));
    // The timeline went from 0.75 back to 0.25 and crossed the callback at 0.5 without running it
    // again.
    EXPECT_EQ(journal, (std::vector<std::string>{"middle"}));
    // This reaches 3.0, the end of the third loop, which runs forwards and so adds the second
    // entry.
    Run(1.25);
    EXPECT_EQ(t.position(), Vector3(2, 2, 0));
    EXPECT_EQ(journal, (std::vector<std::string>{"middle", "middle"}));
}

TEST_F(SequenceTest, ChildDelaysBecomeLeadInsAndSequenceDelayComesFirst) {
    Transform& t = Make();
    TweenHandle second = Tweens::MoveX(t, 1.0f, 0.5f).SetDelay(0.5f);
    TweenSequence seq = Tweens::Sequence().Append(second).AppendCallback(Note("moved")).SetDelay(0.25f);
    // The child's delay of 0.5 is part of the timeline, but the delay of the sequence itself is
    // not counted.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    // Eleven frames, one short of the child's start at 0.25 + 0.5 = 0.75.
    Run(0.6875);
    EXPECT_FLOAT_EQ(t.position().x, 0.0f);
    EXPECT_FALSE(second.IsStarted());
    t.setPosition({-1, 0, 0});  // before the child starts: it must start from here
    // Now at 1.0, halfway through the child's 0.5 s, so x is midway between -1 and 1.
    Run(0.3125);
    EXPECT_NEAR(t.position().x, 0.0f, 1e-4f);
    Run(0.25);
    EXPECT_FLOAT_EQ(t.position().x, 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"moved"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, KillingASequenceKillsItsChildrenAndKillingAChildLeavesTheRest) {
    Transform& a = Make("a");
    Transform& b = Make("b");
    TweenHandle moveA = Tweens::MoveX(a, 1.0f, 1.0f);
    TweenHandle moveB = Tweens::MoveX(b, 1.0f, 1.0f);
    TweenSequence seq = Tweens::Sequence().Append(moveA).Join(moveB).OnKill(Note("killed"));
    Run(0.25);
    // The other child and the sequence carry on: a stays at 0.25 while b reaches 0.5 by the next
    // check.
    moveA.Kill();
    Run(0.25);
    EXPECT_NEAR(a.position().x, 0.25f, 1e-4f);
    EXPECT_NEAR(b.position().x, 0.5f, 1e-4f);
    EXPECT_TRUE(seq.IsActive());
    // Kill by target reaches into sequences.
    EXPECT_EQ(Tweens::Kill(&b), 1);
    // OnKill belongs to the sequence, so neither child kill above has added an entry to the
    // journal.
    seq.Kill();
    EXPECT_FALSE(moveB.IsActive());
    EXPECT_EQ(journal, (std::vector<std::string>{"killed"}));
}

TEST_F(SequenceTest, CallbackMayKillItsOwnSequence) {
    Transform& t = Make();
    // Declared before it is assigned because the callback below captures it by reference and reads
    // it only when it runs.
    TweenSequence seq;
    seq = Tweens::Sequence()
              .Append(Tweens::MoveX(t, 1.0f, 0.5f))
              .AppendCallback([&] {
                  journal.push_back("stop");
                  seq.Kill();
              })
              .AppendCallback(Note("never"))
              .Append(Tweens::MoveX(t, 5.0f, 0.5f));
    // The two callbacks share the time 0.5, so the kill must take effect at once, between
    // callbacks of the same frame, for the next one to stay silent.
    Run(1.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"stop"}));
    EXPECT_FLOAT_EQ(t.position().x, 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(SequenceTest, CompleteJumpsToTheEndRunningEveryCallback) {
    Transform& t = Make();
    TweenSequence seq = Tweens::Sequence()
                            .Append(Tweens::MoveX(t, 1.0f, 1.0f))
                            .AppendCallback(Note("a"))
                            .Append(Tweens::MoveY(t, 1.0f, 1.0f))
                            .OnComplete(Note("done"));
    // One frame starts the first move only. Complete must then also start and finish the second
    // move, and run the callback between them.
    Frame(kDt);
    seq.Complete();
    EXPECT_EQ(t.position(), Vector3(1, 1, 0));
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "done"}));
}

TEST_F(SequenceTest, NestedSequenceAndRefusedEdits) {
    Transform& t = Make();
    TweenSequence inner =
        Tweens::Sequence().Append(Tweens::MoveX(t, 1.0f, 0.5f)).AppendCallback(Note("inner"));
    TweenSequence outer = Tweens::Sequence().Append(inner).Append(Tweens::MoveY(t, 1.0f, 0.5f));
    // Accepting this would make a cycle in which neither length could be worked out. It is refused
    // with a warning and both sequences stay as they were, so the duration below is still 0.5 +
    // 0.5.
    inner.Append(outer);  // would contain itself
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "contain itself"));
    EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
    Frame(kDt);
    // Refused because the timeline is already running. If the extra second had been added, the
    // sequence would still be active at the last check, 1.0625 s in.
    outer.AppendInterval(1.0f);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "once it has started"));
    Run(1.0);
    EXPECT_EQ(t.position(), Vector3(1, 1, 0));
    EXPECT_EQ(journal, (std::vector<std::string>{"inner"}));
    EXPECT_FALSE(outer.IsActive());
}

}  // namespace
