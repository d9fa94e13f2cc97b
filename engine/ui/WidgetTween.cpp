/*
 * Advances a progress factor each frame, wraps or ends it according to the style, and passes the
 * curved value to the concrete tween's OnUpdate. Update waits out the delay first, and a Once
 * tween that reaches its end goes through Finish.
 */
#include "engine/ui/WidgetTween.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine::ui {
namespace {
WidgetTween* g_current = nullptr;
}

WidgetTween* WidgetTween::current() {
    return g_current;
}

void WidgetTween::setTweenFactor(float f) {
    factor_ = Mathf::Clamp01(f);
}

void WidgetTween::Play(bool forward) {
    direction_ = forward ? 1.0f : -1.0f;
    if (!enabled()) setEnabled(true);
}

void WidgetTween::ResetToBeginning() {
    // Makes the next Update load the delay again.
    started_ = false;
    factor_ = direction_ < 0.0f ? 1.0f : 0.0f;
    Sample(factor_, false);
}

void WidgetTween::Sample(float factor, bool finished) {
    factor = Mathf::Clamp01(factor);
    const float value = curve ? curve(factor) : factor;
    OnUpdate(value, finished);
}

void WidgetTween::Launch(WidgetTween& t) {
    // No duration means the end value is applied here, without waiting for an Update or running
    // onFinished.
    if (t.duration <= 0.0f) {
        t.factor_ = 1.0f;
        t.Sample(1.0f, true);
        t.setEnabled(false);
    } else if (!t.enabled()) {
        t.setEnabled(true);
    }
}

void WidgetTween::Finish() {
    // Off first: onFinished may play it again.
    setEnabled(false);
    // Saved and restored so that a tween finishing inside another's callback leaves current()
    // right for the outer one.
    WidgetTween* outer = g_current;
    g_current = this;
    onFinished.Execute();
    g_current = outer;
}

void WidgetTween::Update() {
    float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (!started_) {
        started_ = true;
        delayLeft_ = delay;
    }
    if (delayLeft_ > 0.0f) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0.0f) return;
        dt = -delayLeft_;  // what is left of this frame after the delay
        delayLeft_ = 0.0f;
    }
    // A step of 2 passes either end from any factor within 0..1, so a Once tween without duration
    // finishes in this frame.
    const float step = duration > 0.0f ? dt / duration : 2.0f;
    factor_ += step * direction_;
    switch (style) {
        case TweenStyle::Once:
            // The direction counts, as a reversed tween starts at 1 and must not end there.
            if ((direction_ > 0.0f && factor_ >= 1.0f) || (direction_ < 0.0f && factor_ <= 0.0f)) {
                factor_ = Mathf::Clamp01(factor_);
                Sample(factor_, true);
                Finish();
                return;
            }
            break;
        case TweenStyle::Loop:
            // Keeps the overshoot: 1.3 becomes 0.3, and -0.2 becomes 0.8.
            if (factor_ > 1.0f || factor_ < 0.0f) factor_ -= std::floor(factor_);
            break;
        case TweenStyle::PingPong:
            if (factor_ > 1.0f) {
                // Reflects the overshoot, so 1.2 becomes 0.8 on the way back.
                factor_ = 1.0f - (factor_ - std::floor(factor_));
                direction_ = -1.0f;
            } else if (factor_ < 0.0f) {
                factor_ = -factor_;
                factor_ -= std::floor(factor_);
                direction_ = 1.0f;
            }
            break;
    }
    Sample(factor_, false);
}

}  // namespace engine::ui
