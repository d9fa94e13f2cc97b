/*
 * Runs the countdown as a coroutine that rewrites the label about once a second. `_time` keeps the
 * end through a disable, so that OnEnable can start again from it. Starting, cancelling and
 * disabling all pass through StopTimer, which leaves at most one count running.
 */
#include "game/liveops/SpecialOfferTimer.h"

#include "engine/ui/Localization.h"
#include "game/foundation/GerenciaTempo.h"
#include "game/ui/TimeSpanExtensions.h"

void SpecialOfferTimer::Awake() {
    if (!_label) _label = GetComponent<engine::ui::Label>();
    if (auto* l = _label.get()) _initialColor = l->color();
}

void SpecialOfferTimer::OnEnable() {
    if (_time) StartTimer(*_time);
}

void SpecialOfferTimer::OnDisable() {
    StopTimer();
}

engine::DateTime SpecialOfferTimer::Now() {
    if (auto* tempo = GerenciaTempo::Instance.get()) return tempo->cronometroDoJogo();
    return engine::DateTime::Now();
}

void SpecialOfferTimer::StartTimer(engine::DateTime end) {
    _time = end;
    // The end is already stored, so OnEnable picks it up later.
    if (!isActiveAndEnabled()) return;
    StopTimer();
    _timerCoroutine = StartCoroutine(Countdown(end - Now()));
}

void SpecialOfferTimer::CancelTimer() {
    StopTimer();
    _time.reset();
    if (auto* l = _label.get()) l->setText("");
}

void SpecialOfferTimer::StopTimer() {
    // The count may be stopped in the coloured half of a blink.
    if (auto* l = _label.get()) l->setColor(_initialColor);
    if (_timerCoroutine.IsRunning()) StopCoroutine(_timerCoroutine);
    _timerCoroutine = {};
}

engine::Coroutine SpecialOfferTimer::Countdown(engine::TimeSpan remaining) {
    const engine::TimeSpan umSegundo = engine::TimeSpan::FromSeconds(1);
    while (true) {
        if (remaining <= engine::TimeSpan::Zero) {
            if (auto* l = _label.get()) l->setText(engine::Localization::Get("ultimaChance"));
            // A finished count forgets its end, so enabling the label again does not restart it.
            _time.reset();
            co_return;
        }
        if (auto* l = _label.get()) l->setText(TimeSpanExtensions::ToSpecialOfferTimer(remaining));
        // With a BlinkStartTime of 10 s, 10 s left still shows steadily and 9 s blinks. Both
        // branches wait one second in all, which the subtraction below relies on.
        if (remaining < BlinkStartTime.TimeSpan()) {
            if (auto* l = _label.get()) l->setColor(BlinkColor);
            co_await engine::WaitForSecondsRealtime{0.5f};
            if (auto* l = _label.get()) l->setColor(_initialColor);
            co_await engine::WaitForSecondsRealtime{0.5f};
        } else {
            co_await engine::WaitForSecondsRealtime{1.0f};
        }
        remaining = remaining - umSegundo;
    }
}
