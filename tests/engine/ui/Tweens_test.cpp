/*
 * Runs tweens for a known number of frames and compares the animated value with the one worked out
 * from elapsed time. At 60 frames a second, 30 frames are half a second, and the default duration
 * is one second. The tests follow a tween through reversing, resetting, delay, curve and repeat
 * styles, and end with the Begin helpers that start a tween on an existing object.
 */
#include "UiFixture.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenColor.h"
#include "engine/ui/TweenHeight.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/TweenWidth.h"

using namespace engine;
using namespace engine::ui;

namespace {

class TweenTest : public UiTest {
  protected:
    TweenPosition& Slide(float duration = 1.0f) {
        auto& go = Object("Janela");
        go.AddComponent<Sprite>();
        auto& t = go.AddComponent<TweenPosition>();
        t.from = Vector3(0, 0, 0);
        t.to = Vector3(100, 0, 0);
        t.duration = duration;
        // The count shows how often an end was reached, and the inner check that current() names
        // the finishing tween during its callback.
        t.onFinished.Add([this, &t] {
            ++finished;
            EXPECT_EQ(WidgetTween::current(), &t);
        });
        return t;
    }
    float X(const WidgetTween& t) { return t.transform().localPosition().x; }
    int finished = 0;
};

TEST_F(TweenTest, PlaysForwardThenBackAndStopsAtTheStart) {
    auto& t = Slide();
    Frames(30);
    EXPECT_NEAR(X(t), 50.0f, 0.01f);
    // Reversing continues from where the tween stands: 15 frames take it from 50 to 25, and the
    // next 20 are more than the 15 it still needs.
    t.PlayReverse();
    Frames(15);
    EXPECT_NEAR(X(t), 25.0f, 0.01f);
    EXPECT_TRUE(t.enabled());
    Frames(20);
    EXPECT_FLOAT_EQ(X(t), 0.0f);
    EXPECT_FALSE(t.enabled());  // enabled only while playing
    // The forward run was turned round halfway, so only the arrival at the start counts as a
    // finish.
    EXPECT_EQ(finished, 1);
    Frames(10);
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, ResetToBeginningAppliesTheStartAndReplays) {
    auto& t = Slide(0.5f);
    Frames(40);
    EXPECT_FLOAT_EQ(X(t), 100.0f);
    EXPECT_EQ(finished, 1);
    t.ResetToBeginning();
    EXPECT_FLOAT_EQ(X(t), 0.0f);
    EXPECT_FLOAT_EQ(t.tweenFactor(), 0.0f);
    t.PlayForward();
    Frames(15);
    EXPECT_NEAR(X(t), 50.0f, 0.01f);
    // Reversed, the beginning is the far end.
    t.PlayReverse();
    t.ResetToBeginning();
    EXPECT_FLOAT_EQ(X(t), 100.0f);
}

TEST_F(TweenTest, IgnoreTimeScaleRunsOnRealTime) {
    Time::setTimeScale(0.2f);
    auto& menu = AddSprite("Menu", 0, 0, 10, 10, 0, nullptr, false);
    auto& hud = AddSprite("Hud", 0, 0, 10, 10, 0, nullptr, false);
    auto& real = menu.gameObject().AddComponent<TweenAlpha>();
    auto& scaled = hud.gameObject().AddComponent<TweenAlpha>();
    for (auto* t : {&real, &scaled}) {
        t->from = 0.0f;
        t->to = 1.0f;
    }
    // Half a real second is 0.1 s at a scale of 0.2, so hud reaches 0.1 while menu, left at the
    // default, reaches 0.5.
    scaled.ignoreTimeScale = false;
    Frames(30);
    EXPECT_NEAR(menu.alpha(), 0.5f, 0.01f);
    EXPECT_NEAR(hud.alpha(), 0.1f, 0.01f);
}

TEST_F(TweenTest, DelayCurveAndStyles) {
    auto& t = Slide();
    t.delay = 0.25f;
    // The curve reshapes the time fraction before it is applied: halfway gives 0.5 * 0.5 = 0.25,
    // hence x = 25.
    t.curve = [](float f) { return f * f; };
    Frames(15);
    EXPECT_FLOAT_EQ(X(t), 0.0f);
    Frames(30);  // 0.5 s after the delay
    EXPECT_NEAR(X(t), 25.0f, 0.05f);

    struct Case {
        TweenStyle style;
        int frames;
        float factor;
        bool forward;
    };
    // Loop wraps 1.25 s to 0.25. PingPong is on its way back at 1.5 s, and at 2.25 s it is 0.25
    // into its second forward pass.
    for (const Case& c :
         {Case{TweenStyle::Loop, 75, 0.25f, true}, Case{TweenStyle::PingPong, 90, 0.5f, false},
          Case{TweenStyle::PingPong, 135, 0.25f, true}}) {
        auto& go = Object("Pulse");
        auto& s = go.AddComponent<TweenScale>();
        s.style = c.style;
        s.from = Vector3::zero;
        s.to = Vector3::one;
        Frames(c.frames);
        EXPECT_NEAR(s.tweenFactor(), c.factor, 0.01f);
        EXPECT_EQ(s.isForward(), c.forward);
        EXPECT_TRUE(s.enabled());
        GameObject::DestroyImmediate(go);
    }
}

TEST_F(TweenTest, BeginStartsFromTheCurrentValue) {
    auto& s = AddSprite("Aviso", 0, 0, 100, 40, 0, nullptr, false);
    s.setAlpha(0.8f);
    // Begin takes its start from the sprite, so 15 of 30 frames fade 0.8 to 0.4.
    auto& fade = TweenAlpha::Begin(s.gameObject(), 0.5f, 0.0f);
    EXPECT_FLOAT_EQ(fade.from, 0.8f);
    Frames(15);
    EXPECT_NEAR(s.alpha(), 0.4f, 0.01f);
    Frames(20);
    EXPECT_FLOAT_EQ(s.alpha(), 0.0f);
    EXPECT_FALSE(fade.enabled());

    // The same tween is reused; no duration jumps to the end.
    EXPECT_EQ(&TweenAlpha::Begin(s.gameObject(), 0.0f, 1.0f), &fade);
    // A zero duration applies the end value inside Begin, before a frame runs.
    EXPECT_FLOAT_EQ(s.alpha(), 1.0f);
    EXPECT_EQ(s.gameObject().GetComponents<TweenAlpha>().size(), 1u);

    // Tweens of different types share one object and run side by side; 40 frames outlast their 30.
    TweenWidth::Begin(s, 0.5f, 300.0f);
    TweenHeight::Begin(s, 0.5f, 80.0f);
    TweenColor::Begin(s.gameObject(), 0.5f, Color::red);
    TweenRotation::Begin(s.gameObject(), 0.5f, {0, 0, 90});
    Frames(40);
    EXPECT_FLOAT_EQ(s.width(), 300.0f);
    EXPECT_FLOAT_EQ(s.height(), 80.0f);
    EXPECT_EQ(s.color(), Color::red);
    EXPECT_NEAR(s.transform().localEulerAngles().z, 90.0f, 0.01f);
}

}  // namespace
