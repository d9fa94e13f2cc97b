/*
 * Tweens are created through the static calls, stepped by whole frames, and judged by the values
 * they write, the state of their handles and the callbacks they run. They live in shared engine
 * state, as do the default ease, the default update mode, the time scale and the random seed, so a
 * test sets what it needs before it creates a tween. A tween takes its start value, and displaces
 * an older one on the same property, when it starts and not when it is created. That is why many
 * tests run a frame before they look at a handle. Callbacks capture locals by reference, so those
 * locals must outlive the tween.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Quaternion;
using engine::RotateMode;
using engine::Transform;
using engine::TweenHandle;
using engine::Tweens;
using engine::UpdateMode;
using engine::Vector3;

// Rotations are compared by the angle between them because a quaternion and its negation are the
// same rotation, which a comparison of components would miss.
float DegreesBetween(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Angle(a, b);
}

TEST_F(TweenTest, MoveReachesItsTargetAndOnCompleteSeesTheFinalValue) {
    Transform& t = Make();
    Vector3 seenAtComplete;
    int kills = 0;
    TweenHandle h =
        Tweens::Move(t, {8, 0, -4}, 1.0f).OnComplete([&] { seenAtComplete = t.position(); }).OnKill([&] {
            ++kills;
        });
    // Eight frames of 1/16 s add up to exactly 0.5, so the halfway point can be compared without a
    // tolerance.
    Run(0.5);
    EXPECT_EQ(t.position(), Vector3(4, 0, -2));
    EXPECT_TRUE(h.IsPlaying());
    Run(0.5);
    EXPECT_EQ(seenAtComplete, Vector3(8, 0, -4));
    EXPECT_FALSE(h.IsActive());
    // OnKill also runs when a tween ends normally, and only once.
    EXPECT_EQ(kills, 1);
    // Half a second more shows that an ended tween neither overshoots nor writes again.
    Run(0.5);
    EXPECT_EQ(t.position(), Vector3(8, 0, -4));
}

TEST_F(TweenTest, StartValueIsTakenAfterTheDelay) {
    Transform& t = Make();
    Tweens::MoveX(t, 10.0f, 1.0f).SetDelay(0.5f);
    float value = 1.0f;
    int reads = 0;
    // The getter counts its calls, to prove that the start value is read once and not before the
    // delay is over.
    Tweens::To(
        [&] {
            ++reads;
            return value;
        },
        [&](float v) { value = v; }, 3.0f, 1.0f)
        .SetDelay(0.5f);

    Run(0.25);
    // Changed during the delay: the tweens must start from these values.
    t.setPosition({4, 1, 0});
    value = 2.0f;
    EXPECT_EQ(reads, 0);
    // This brings the time to 1.0, halfway through the tweens after their delay: x is midway from
    // 4 to 10 and the value midway from 2 to 3.
    Run(0.25 + 0.5);
    EXPECT_NEAR(t.position().x, 7.0f, 1e-4f);
    EXPECT_FLOAT_EQ(t.position().y, 1.0f);
    EXPECT_NEAR(value, 2.5f, 1e-4f);
    EXPECT_EQ(reads, 1);
}

TEST_F(TweenTest, ScaledTweensFollowTimeScaleAndUnscaledOnesDoNot) {
    Transform& scaled = Make("scaled");
    Transform& unscaled = Make("unscaled");
    Tweens::MoveX(scaled, 1.0f, 1.0f);
    Tweens::MoveX(unscaled, 1.0f, 1.0f).SetUpdate(UpdateMode::Unscaled);
    // Set after both tweens exist, so the scale must be applied as each frame passes: 0.5 s at 0.2
    // gives 0.1 of the scaled move.
    engine::Time::setTimeScale(0.2f);
    Run(0.5);
    EXPECT_NEAR(scaled.position().x, 0.1f, 1e-4f);
    EXPECT_NEAR(unscaled.position().x, 0.5f, 1e-4f);
}

// A tween takes the default mode when it is created and keeps it. The three objects are tweened
// before, during and after the switch.
TEST_F(TweenTest, DefaultUpdateModeAppliesToTweensCreatedAfterTheSwitch) {
    Transform& before = Make("before");
    Transform& after = Make("after");
    Transform& back = Make("back");
    Tweens::MoveX(before, 1.0f, 1.0f);
    Tweens::SetDefaultUpdateMode(UpdateMode::Unscaled);
    EXPECT_EQ(Tweens::DefaultUpdateMode(), UpdateMode::Unscaled);
    Tweens::MoveX(after, 1.0f, 1.0f);
    Tweens::SetDefaultUpdateMode(UpdateMode::Scaled);
    Tweens::MoveX(back, 1.0f, 1.0f);
    // With scaled time stopped, only a tween on unscaled time can move, so any motion reveals the
    // mode.
    engine::Time::setTimeScale(0.0f);
    Run(0.5);
    EXPECT_FLOAT_EQ(before.position().x, 0.0f);
    EXPECT_NEAR(after.position().x, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(back.position().x, 0.0f);
}

TEST_F(TweenTest, TimeScaleTweenRunsOnUnscaledTime) {
    // On scaled time this tween would slow itself down as the scale fell and would not arrive on
    // time.
    TweenHandle h = Tweens::TimeScale(0.0f, 0.5f);
    Run(0.25);
    EXPECT_NEAR(engine::Time::timeScale(), 0.5f, 1e-4f);
    Run(0.25);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(h.IsActive());
    // The newest time-scale tween wins.
    TweenHandle up = Tweens::TimeScale(1.0f, 1.0f);
    // The first tween needs a frame to start before the second can displace it.
    Frame(kDt);
    TweenHandle down = Tweens::TimeScale(0.5f, 1.0f);
    Frame(kDt);
    EXPECT_FALSE(up.IsActive());
    EXPECT_TRUE(down.IsActive());
}

// A turn of 720 degrees ends on the same rotation as no turn at all, so the checks on the way are
// what prove the spinning.
TEST_F(TweenTest, RelativeAdditiveRotationOf720SpinsTwiceAndEndsWhereItBegan) {
    for (RotateMode mode : {RotateMode::LocalAxisAdd, RotateMode::WorldAxisAdd}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Transform& t = Make();
        t.setRotation(Quaternion::Euler(0, 30, 0));
        const Quaternion start = t.rotation();
        TweenHandle h = Tweens::Rotate(t, {0, 720, 0}, 1.0f, mode);
        Run(0.25);
        EXPECT_LT(DegreesBetween(t.rotation(), Quaternion::Euler(0, 30 + 180, 0)), 0.1f);
        // 0.375 of 720 is 270 degrees. The earlier check at a quarter gives 180.
        Run(0.125);
        EXPECT_LT(DegreesBetween(t.rotation(), Quaternion::Euler(0, 30 + 270, 0)), 0.1f);
        Run(0.625);
        EXPECT_FALSE(h.IsActive());
        EXPECT_LT(DegreesBetween(t.rotation(), start), 0.1f);
    }
}

// Two additive turns on one transform do not displace each other: each adds its own 90 degrees,
// giving 180 in total.
TEST_F(TweenTest, AdditiveRotationStacksWithOtherTurns) {
    Transform& t = Make();
    Tweens::RotateLocal(t, {0, 90, 0}, 1.0f, RotateMode::LocalAxisAdd);
    Tweens::RotateLocal(t, {0, 90, 0}, 1.0f, RotateMode::LocalAxisAdd);
    Run(1.0);
    EXPECT_LT(DegreesBetween(t.rotation(), Quaternion::Euler(0, 180, 0)), 0.1f);
}

TEST_F(TweenTest, FastTakesTheShortWayAndBeyond360TheLiteralOne) {
    struct Case {
        RotateMode mode;
        Vector3 to;
        float halfwayYaw;
    };
    // From 0 to 270 the short way is -90, so half of it is -45. The literal way passes 135. A
    // target of 450 passes 225, although it ends on the same rotation as 90.
    const Case cases[] = {
        {RotateMode::Fast, {0, 270, 0}, -45.0f},
        {RotateMode::FastBeyond360, {0, 270, 0}, 135.0f},
        {RotateMode::FastBeyond360, {0, 450, 0}, 225.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.halfwayYaw);
        Transform& t = Make();
        Tweens::Rotate(t, c.to, 1.0f, c.mode);
        Run(0.5);
        EXPECT_LT(DegreesBetween(t.rotation(), Quaternion::Euler(0, c.halfwayYaw, 0)), 0.1f);
        // Fast also ends at 270, since -90 and 270 are the same rotation.
        Run(0.5);
        EXPECT_LT(DegreesBetween(t.rotation(), Quaternion::Euler(c.to)), 0.1f);
    }
}

TEST_F(TweenTest, GetterSetterTweensOnEveryValueType) {
    engine::Vector2 v2(0, 0);
    Vector3 v3(0, 0, 0);
    engine::Color color = engine::Color::black;
    float fov = 60.0f;
    float volume = 0.5f;
    Tweens::To([&] { return v2; }, [&](engine::Vector2 v) { v2 = v; }, engine::Vector2(2, -2), 1.0f);
    Tweens::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3(1, 2, 3), 1.0f);
    Tweens::ColorTo([&] { return color; }, [&](engine::Color c) { color = c; }, engine::Color(1, 0.5f, 0, 0),
                    1.0f);
    Tweens::FieldOfView([&] { return fov; }, [&](float v) { fov = v; }, 40.0f, 1.0f);
    // OutBack overshoots past 1; a volume stays within [0, 1].
    Tweens::Volume([&] { return volume; }, [&](float v) { volume = v; }, 1.0f, 1.0f).SetEase(Ease::OutBack);
    // At its halfway point OutBack gives about 1.088, which would put the volume at 0.5 + 0.5 *
    // 1.088, or 1.04, so the value of exactly 1 checked below comes from the limit.
    Run(0.5);
    EXPECT_EQ(v2, engine::Vector2(1, -1));
    EXPECT_EQ(v3, Vector3(0.5f, 1, 1.5f));
    // Alpha is eased together with the other channels: 0.5 is midway from an opaque black to the
    // target's 0.
    EXPECT_EQ(color, engine::Color(0.5f, 0.25f, 0, 0.5f));
    EXPECT_NEAR(fov, 50.0f, 1e-4f);
    EXPECT_FLOAT_EQ(volume, 1.0f);
    Run(0.5);
    EXPECT_EQ(color, engine::Color(1, 0.5f, 0, 0));
    EXPECT_FLOAT_EQ(fov, 40.0f);
}

TEST_F(TweenTest, LoopTypesShapeEachLoop) {
    struct Case {
        LoopType type;
        float at1_25;
        float atEnd;
    };
    // At 1.25 the tween is a quarter into its second loop. Restart gives a quarter of 10, Yoyo is
    // a quarter of the way back from 10, and Incremental adds a quarter to the 10 already covered.
    const Case cases[] = {
        {LoopType::Restart, 2.5f, 10.0f},
        {LoopType::Yoyo, 7.5f, 0.0f},
        {LoopType::Incremental, 12.5f, 20.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Transform& t = Make();
        int completes = 0;
        TweenHandle h = Tweens::MoveX(t, 10.0f, 1.0f).SetLoops(2, c.type).OnComplete([&] { ++completes; });
        // The first loop is the same for all three types, and they part only after 1.0.
        Run(0.5);
        EXPECT_NEAR(t.position().x, 5.0f, 1e-4f);
        Run(0.75);
        EXPECT_NEAR(t.position().x, c.at1_25, 1e-4f);
        Run(0.75);
        EXPECT_NEAR(t.position().x, c.atEnd, 1e-4f);
        EXPECT_FALSE(h.IsActive());
        // OnComplete belongs to the whole tween, not to each loop.
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, YoyoPlaysTheEaseBackwardsAndEndlessLoopsKeepGoing) {
    Transform& t = Make();
    TweenHandle h = Tweens::MoveX(t, 1.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(-1, LoopType::Yoyo);
    // InQuad squares the progress, so half the time gives a quarter of the way.
    Run(0.5);
    EXPECT_NEAR(t.position().x, 0.25f, 1e-4f);
    // Backwards playback retraces the same curve, giving 0.25 again. Easing the return trip as a
    // new move would give 0.75.
    Run(1.0);  // 1.5: halfway back, mirrored
    EXPECT_NEAR(t.position().x, 0.25f, 1e-4f);
    // The total is now 9.5 s. Counting loops from 0, this is loop 9, and the odd ones run
    // backwards.
    Run(8.0);
    EXPECT_TRUE(h.IsActive());
    // Completing an endless tween ends its current loop: loop 9 runs backwards, to the start.
    h.Complete();
    EXPECT_NEAR(t.position().x, 0.0f, 1e-4f);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, RelativeScaleFromAndAxisTweens) {
    Transform& t = Make();
    t.setPosition({2, 3, 0});
    t.setLocalScale({2, 2, 2});
    // Relative adds to the start, so x goes from 2 to 7, while the absolute tween on y goes from 3
    // to -1.
    Tweens::MoveX(t, 5.0f, 1.0f).SetRelative();
    Tweens::MoveY(t, -1.0f, 1.0f);
    // This runs from the given scale back to the one the transform has now, so the 2 must be
    // remembered before 0 is written over it.
    Tweens::ScaleFrom(t, 0.0f, 1.0f).SetDelay(0.5f);
    // A from-tween shows its from value at once, even while it waits.
    EXPECT_EQ(t.localScale(), Vector3::zero);
    // The scale tween has spent 0.5 s waiting and 0.5 s running, so it is halfway from 0 to 2.
    Run(1.0);
    EXPECT_EQ(t.position(), Vector3(7, -1, 0));
    EXPECT_EQ(t.localScale(), Vector3(1, 1, 1));
    Run(0.5);
    EXPECT_EQ(t.localScale(), Vector3(2, 2, 2));
}

TEST_F(TweenTest, LocalMovesWorkInTheParentsSpace) {
    Transform& parent = Make("parent");
    Transform& child = engine::GameObject::Create("child", true, &parent).transform();
    parent.setPosition({10, 0, 0});
    Tweens::MoveLocal(child, {0, 2, 0}, 1.0f);
    Run(1.0);
    EXPECT_EQ(child.localPosition(), Vector3(0, 2, 0));
    EXPECT_EQ(child.position(), Vector3(10, 2, 0));
    // A world move to the origin under a parent at x 10 must come out as a local x of -10.
    Tweens::Move(child, {0, 0, 0}, 1.0f);
    Run(1.0);
    EXPECT_EQ(child.localPosition(), Vector3(-10, 0, 0));
}

TEST_F(TweenTest, NewestTweenOnAPropertyWins) {
    Transform& t = Make();
    int completes = 0;
    int kills = 0;
    TweenHandle a =
        Tweens::Move(t, {10, 0, 0}, 1.0f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    TweenHandle x = Tweens::ScaleX(t, 3.0f, 1.0f);
    Run(0.5);
    // A newer tween kills the older one when it starts, after its delay, not when it is created.
    TweenHandle b = Tweens::Move(t, {0, 10, 0}, 0.5f).SetDelay(0.25f);
    // The new tween is still in its delay, so the old one keeps running.
    Run(0.125);
    EXPECT_TRUE(a.IsActive());
    // 0.375 s after its creation, the new tween is past its 0.25 s delay and has displaced the old
    // one.
    Run(0.25);
    EXPECT_FALSE(a.IsActive());
    EXPECT_TRUE(b.IsActive());
    EXPECT_EQ(kills, 1);
    EXPECT_TRUE(x.IsActive());  // another property
    Run(1.0);
    // Being displaced counts as a kill and not as a completion, so only the kill counter moved.
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(t.position(), Vector3(0, 10, 0));
    EXPECT_FLOAT_EQ(t.localScale().x, 3.0f);

    // Axis groups: MoveX and MoveZ coexist, Move overlaps both.
    TweenHandle mx = Tweens::MoveX(t, 1.0f, 1.0f);
    TweenHandle mz = Tweens::MoveZ(t, 1.0f, 1.0f);
    // Both need a frame to start. Had they competed, one of the two would be inactive by now.
    Frame(kDt);
    EXPECT_TRUE(mx.IsActive());
    EXPECT_TRUE(mz.IsActive());
    // Move writes all three axes, so it overlaps both single-axis tweens and ends them when it
    // starts.
    Tweens::Move(t, {5, 5, 5}, 1.0f);
    Frame(kDt);
    EXPECT_FALSE(mx.IsActive());
    EXPECT_FALSE(mz.IsActive());
}

// The property is the transform's, not the kill key's: one owner's scale tweens on two transforms both run,
// and tweens on one transform under two keys still compete.
TEST_F(TweenTest, NewestWinsPerTransformWhateverKeyATweenIsKilledBy) {
    Transform& a = Make();
    Transform& b = Make();
    // Only the address matters: it serves as the key, and the value is not read.
    const int dono = 0;
    TweenHandle sa = Tweens::Scale(a, 2.0f, 0.5f).SetTarget(&dono);
    // The delay makes this one start while the first is still running. If the shared key decided,
    // it would cut the first short of 2.
    TweenHandle sb = Tweens::Scale(b, 3.0f, 0.5f).SetDelay(0.1f).SetTarget(&dono);
    Run(1.0);
    EXPECT_FLOAT_EQ(a.localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(b.localScale().x, 3.0f);

    const int outro = 0;
    TweenHandle velho = Tweens::Scale(a, 5.0f, 1.0f).SetTarget(&dono);
    Frame(kDt);
    // A different key does not protect the older tween, because both write the scale of the same
    // transform.
    TweenHandle novo = Tweens::Scale(a, 1.0f, 0.5f).SetTarget(&outro);
    Frame(kDt);
    EXPECT_FALSE(velho.IsActive());
    EXPECT_TRUE(novo.IsActive());
    Run(1.0);
    EXPECT_FLOAT_EQ(a.localScale().x, 1.0f);
    (void)sa;
    (void)sb;
}

// A tween built from a getter and a setter does not say what it writes, so it can be matched with
// another only by the target and property name given to SetTarget.
TEST_F(TweenTest, GetterSetterTweensCompeteOnlyWithATargetAndProperty) {
    float alpha = 0.0f;
    float volume = 0.0f;
    auto getA = [&] { return alpha; };
    auto setA = [&](float v) { alpha = v; };
    auto getV = [&] { return volume; };
    auto setV = [&](float v) { volume = v; };
    const int widget = 0;
    TweenHandle keyed1 = Tweens::Fade(getA, setA, 1.0f, 1.0f).SetTarget(&widget, "alpha");
    TweenHandle other = Tweens::Volume(getV, setV, 1.0f, 1.0f).SetTarget(&widget, "volume");
    // This writes the same variable as the tween above it, but with no target it is not recognised
    // as a rival and both keep running.
    TweenHandle plain1 = Tweens::To(getV, setV, 1.0f, 1.0f);
    Frame(kDt);
    // The same target and property as the first fade, so that one ends when this starts.
    TweenHandle keyed2 = Tweens::Fade(getA, setA, 0.0f, 1.0f).SetTarget(&widget, "alpha");
    TweenHandle plain2 = Tweens::To(getV, setV, 0.0f, 1.0f);
    Frame(kDt);
    EXPECT_FALSE(keyed1.IsActive());
    EXPECT_TRUE(keyed2.IsActive());
    EXPECT_TRUE(other.IsActive());
    EXPECT_TRUE(plain1.IsActive());
    EXPECT_TRUE(plain2.IsActive());
    // The two are the second fade and the volume tween. The first fade has ended already, and the
    // plain tweens have no target to match.
    EXPECT_EQ(Tweens::Kill(&widget), 2);
    EXPECT_FALSE(other.IsActive());
}

// Covers the three ways to kill without a handle. A tween made on a transform is also found
// through its game object, which is how the completing kill below reaches both tweens on a.
TEST_F(TweenTest, KillByTargetIdAndAll) {
    Transform& a = Make("a");
    Transform& b = Make("b");
    int completes = 0;
    Tweens::MoveX(a, 1.0f, 1.0f);
    Tweens::ScaleX(a, 2.0f, 1.0f).OnComplete([&] { ++completes; });
    TweenHandle onB = Tweens::MoveX(b, 1.0f, 1.0f).SetId("b-move");
    Run(0.5);
    EXPECT_TRUE(Tweens::IsTweening(&a));
    // Completing kill: the final values are set and OnComplete runs.
    EXPECT_EQ(Tweens::Kill(&a.gameObject(), true), 2);
    EXPECT_FALSE(Tweens::IsTweening(&a));
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(a.position().x, 1.0f);
    EXPECT_FLOAT_EQ(a.localScale().x, 2.0f);
    EXPECT_TRUE(onB.IsActive());
    EXPECT_EQ(Tweens::KillById("b-move"), 1);
    EXPECT_NEAR(b.position().x, 0.5f, 1e-4f);  // plain kill leaves the value where it was

    // Neither of these tweens gets a frame before KillAll, so the later run proves that a killed
    // tween does not start after all.
    Tweens::MoveX(a, 0.0f, 1.0f);
    Tweens::MoveX(b, 0.0f, 1.0f);
    Tweens::KillAll();
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    Run(0.5);
    EXPECT_FLOAT_EQ(a.position().x, 1.0f);
}

TEST_F(TweenTest, PauseStopsTheClockAndPlayResumes) {
    Transform& t = Make();
    TweenHandle h = Tweens::MoveX(t, 1.0f, 1.0f);
    Run(0.25);
    h.Pause();
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    // A full second passes while paused. None of it may count, or the remaining 0.75 s below would
    // not end exactly at the target.
    Run(1.0);
    EXPECT_NEAR(t.position().x, 0.25f, 1e-4f);
    h.Play();
    Run(0.75);
    EXPECT_FLOAT_EQ(t.position().x, 1.0f);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
    Transform& t = Make();
    Transform& other = Make("other");
    // Created first, so it is already in the set of running tweens when another tween's callback
    // kills it during the same pass.
    TweenHandle victim = Tweens::MoveX(other, 5.0f, 1.0f);
    TweenHandle chained;
    TweenHandle self;
    int updates = 0;
    self = Tweens::MoveY(t, 1.0f, 0.5f)
               .OnUpdate([&] {
                   ++updates;
                   victim.Kill();
               })
               .OnComplete([&] {
                   // Handles of ended tweens are harmless; new ones start on the next update.
                   self.Kill();
                   // Called on a tween that is finishing. It must have no effect on the final
                   // value, which is checked to be 1 below.
                   self.SetEase(Ease::InBack);
                   chained = Tweens::MoveY(t, 3.0f, 0.5f);
               });
    Run(0.5);
    EXPECT_FALSE(victim.IsActive());
    // 0.5 s is eight frames, and the last one, which completes the tween, runs OnUpdate as well.
    EXPECT_EQ(updates, 8);
    EXPECT_TRUE(chained.IsActive());
    // The chained tween was created in the final frame and takes its first step in the next one,
    // so y still holds the first tween's end value.
    EXPECT_FLOAT_EQ(t.position().y, 1.0f);
    Run(0.5);
    EXPECT_FLOAT_EQ(t.position().y, 3.0f);
}

TEST_F(TweenTest, TweenOnADestroyedObjectStopsSilently) {
    Transform& t = Make();
    int kills = 0;
    int completes = 0;
    TweenHandle h =
        Tweens::Move(t, {1, 1, 1}, 1.0f).OnKill([&] { ++kills; }).OnComplete([&] { ++completes; });
    // Still in its delay when the object goes, so a tween that has not started must be stopped as
    // well.
    TweenHandle waiting = Tweens::ShakeScale(t, 1.0f).SetDelay(0.5f);
    Run(0.25);
    engine::GameObject::Destroy(t.gameObject());
    // Goes well past both the end of the move and the end of the delay, so a tween that missed the
    // destruction would show itself by completing or by logging.
    Run(1.0);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(waiting.IsActive());
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completes, 0);
    // Losing the object is an expected way for a tween to end, so nothing at warning level or
    // above may be logged.
    EXPECT_EQ(log_->Count(engine::LogLevel::Warning) + log_->Count(engine::LogLevel::Error) +
                  log_->Count(engine::LogLevel::Exception),
              0u);
}

TEST_F(TweenTest, TweenLinkedToAnObjectStopsWithIt) {
    auto& go = engine::GameObject::Create("widget");
    float value = 0.0f;
    // The getter and setter touch only a local variable. The target alone ties this tween to the
    // life of the object.
    TweenHandle h = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetTarget(&go);
    Run(0.25);
    engine::GameObject::DestroyImmediate(go);
    Run(0.25);
    EXPECT_FALSE(h.IsActive());
    // The value stays where the last frame before the destruction left it.
    EXPECT_NEAR(value, 0.25f, 1e-4f);
}

TEST_F(TweenTest, ThrowingSetterIsLoggedAndKilled) {
    int calls = 0;
    int kills = 0;
    TweenHandle h = Tweens::To([] { return 0.0f; },
                               [&](float) {
                                   // The first frame writes normally and the second throws, so the
                                   // failure hits a tween that is already running.
                                   if (++calls == 2) throw std::runtime_error("widget gone");
                               },
                               1.0f, 1.0f)
                        .OnKill([&] { ++kills; });
    Run(0.5);
    EXPECT_FALSE(h.IsActive());
    // No third call was made: a setter that failed is not tried again on later frames.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(log_->Count(engine::LogLevel::Exception), 1u);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Exception, "widget gone"));
}

// A callback that throws does not stop the tween, unlike a setter, because the tween can still
// write its value.
TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    Transform& t = Make();
    TweenHandle h = Tweens::MoveX(t, 1.0f, 0.5f).OnUpdate([] { throw std::runtime_error("bad hook"); });
    Run(0.5);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FLOAT_EQ(t.position().x, 1.0f);
    // One entry for each of the eight frames: the callback is called again after it has thrown.
    EXPECT_EQ(log_->Count(engine::LogLevel::Exception), 8u);
}

// A missing function is reported once, when the tween is created, and the caller still gets a
// handle that can be chained.
TEST_F(TweenTest, EmptyGetterOrSetterGivesAnInactiveHandle) {
    TweenHandle h = Tweens::To(
        std::function<float()>{}, [](float) {}, 1.0f, 1.0f);
    EXPECT_FALSE(h.IsActive());
    // Calls on the inactive handle have no effect, so chained setup code needs no check first.
    h.SetEase(Ease::OutBack).Kill();
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "getter and a setter"));
}

// Track records how far a shake moves a transform from its rest position in each of eight frames.
// A nonzero moveXTo adds a linear move along x, whose share is worked out as moveXTo * frame / 8
// and subtracted. That formula assumes the move starts at 0, so use it only with a rest position
// whose x is 0.
class ShakeTest : public TweenTest {
  protected:
    // A position shake's offsets from `rest`, frame by frame, alongside whatever else the test starts.
    std::vector<Vector3> Track(Transform& t, uint64_t seed, Vector3 rest, float moveXTo = 0.0f) {
        // Reseeding before the shake is created makes equal seeds give equal offsets, whatever was
        // drawn earlier.
        engine::Random::SeedAll(seed);
        std::vector<Vector3> offsets;
        if (moveXTo != 0.0f) Tweens::MoveX(t, moveXTo, 0.5f);
        int frame = 0;
        Tweens::ShakePosition(t, 0.5f, Vector3(1, 2, 0)).OnUpdate([&] {
            // The move's own value this frame, so that only the shake is left.
            const float moved = moveXTo * static_cast<float>(++frame) / 8.0f;
            offsets.push_back(t.localPosition() - rest - Vector3(moved, 0, 0));
        });
        // Runs the shake to its end before returning, because its callback refers to the local
        // vector and frame counter.
        Run(0.5);
        return offsets;
    }
};

TEST_F(ShakeTest, ShakeIsDeterministicForASeedAndEndsAtTheStart) {
    Transform& t = Make();
    const Vector3 rest(3, 4, 5);
    t.setLocalPosition(rest);
    const auto first = Track(t, 42, rest);
    // Compared exactly: when it ends, the shake must leave no rounding error in the position.
    EXPECT_EQ(t.localPosition(), rest);
    const auto again = Track(t, 42, rest);
    const auto other = Track(t, 43, rest);
    // A size check before the loop, which indexes the other recordings with the same counter.
    ASSERT_EQ(first.size(), 8u);
    ASSERT_EQ(again.size(), first.size());
    // Without these two flags, a shake that did nothing, or one that ignored the seed, would pass
    // the comparisons in the loop.
    bool moved = false;
    bool differs = false;
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i], again[i]) << i;
        moved |= first[i] != Vector3::zero;
        differs |= first[i] != other[i];
        // Within the strength on each axis; z has none.
        EXPECT_LE(std::abs(first[i].x), 1.0f + 1e-4f);
        EXPECT_LE(std::abs(first[i].y), 2.0f + 1e-4f);
        EXPECT_FLOAT_EQ(first[i].z, 0.0f);
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(differs);
    // The callback on the last frame already sees the offset at zero, not only code that runs
    // after the shake has ended.
    EXPECT_EQ(first.back(), Vector3::zero);
    EXPECT_EQ(t.localPosition(), rest);
}

TEST_F(ShakeTest, ShakeAddsToAMoveOnTheSameAxis) {
    Transform& t = Make();
    const auto alone = Track(t, 7, Vector3::zero);
    // The same seed with a move to x 4. If the shake wrote absolute positions, it would overwrite
    // the move instead of adding to it.
    const auto moving = Track(t, 7, Vector3::zero, 4.0f);
    ASSERT_EQ(moving.size(), alone.size());
    for (size_t i = 0; i < alone.size(); ++i)
        EXPECT_EQ(moving[i], alone[i]) << i;
    // The move arrives exactly, so the shake has taken back all it added.
    EXPECT_EQ(t.localPosition(), Vector3(4, 0, 0));
}

TEST_F(ShakeTest, ACutShortShakeRestoresItsOffsetAndPunchesReturn) {
    Transform& t = Make();
    t.setLocalEulerAngles({0, 40, 0});
    // The shake lasts 2 s and is killed after 0.5 s, so it still has an offset to take back.
    TweenHandle spin = Tweens::ShakeRotation(t, 2.0f, 45.0f, 20.0f, 90.0f, false);
    Run(0.5);
    // Checked first, because a rotation that was not displaced would make the check after the kill
    // meaningless.
    EXPECT_GT(DegreesBetween(t.localRotation(), Quaternion::Euler(0, 40, 0)), 1.0f);
    spin.Kill();
    EXPECT_LT(DegreesBetween(t.localRotation(), Quaternion::Euler(0, 40, 0)), 0.01f);

    // A newer shake on the same channel replaces the older one, which takes its offset with it.
    TweenHandle first = Tweens::ShakeScale(t, 1.0f, 0.5f);
    // A quarter of a second leaves the first shake halfway through, so the punch below has to
    // displace a running tween.
    Run(0.25);
    Tweens::PunchScale(t, {0.5f, 0.5f, 0.5f}, 0.5f);
    Run(0.25);
    EXPECT_FALSE(first.IsActive());
    EXPECT_NE(t.localScale(), Vector3::one);
    // The punch ends here. The scale is exactly one only if the offset of the displaced shake was
    // removed too.
    Run(0.25);
    EXPECT_EQ(t.localScale(), Vector3::one);
}

TEST_F(TweenTest, EngineShutdownDropsTweensAndTheNextEngineGetsAFreshHook) {
    float value = 0.0f;
    // Installed twice on purpose: a second hook would step each tween twice per frame and give
    // 0.125 below.
    Tweens::Install();
    Tweens::Install();
    TweenHandle old = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    // Changed so that the check after the restart can show the default was reset. The tween above
    // was created earlier and keeps its scaled mode.
    Tweens::SetDefaultUpdateMode(UpdateMode::Unscaled);
    Frame(kDt);
    EXPECT_FLOAT_EQ(value, 0.0625f);  // one hook: one step per frame
    engine::Engine::Shutdown();
    engine::Engine::Initialize();
    EXPECT_FALSE(old.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    EXPECT_EQ(Tweens::DefaultUpdateMode(), UpdateMode::Scaled);
    // The new engine starts without the hook. The tween below still advances, so the hook is put
    // back without a call to Install in this test.
    EXPECT_FALSE(engine::TweenManager::Get().installed());
    // Set again for the new engine, because the expected value below assumes a linear step.
    Tweens::SetDefaultEase(Ease::Linear);
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    Frame(kDt);
    // One linear step of 1/16 from 0.0625 towards 1, about 0.1211. The dropped tween, or a second
    // hook, would have moved the value further.
    EXPECT_NEAR(value, 0.0625f + (1.0f - 0.0625f) * 0.0625f, 1e-5f);
}

}  // namespace
