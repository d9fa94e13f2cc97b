#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Easing.h"
#include "engine/ui/DelegateList.h"

namespace engine::ui {

// A tween curve from the tween library's eases. Inline, so that only code that picks an ease links the
// library.
inline std::function<float(float)> EaseCurve(Ease ease) {
    if (ease == Ease::Linear) return nullptr;
    return [ease](float t) { return Easing::Evaluate(ease, t); };
}

// Once stops at the end; Loop starts over; PingPong goes back and forth.
enum class TweenStyle { Once, Loop, PingPong };

// A component that animates one property of its object from `from` to `to` (in the concrete tweens). It is
// enabled while it plays and advances in Update, on unscaled time when ignoreTimeScale is on (the default,
// so menus animate while the game is paused), after `delay` seconds from its (re)start. A Once tween that
// reaches its end in the direction it plays disables itself and runs onFinished.
//
// A tween added to an object plays forward at once; a builder that wants it idle disables it. Begin
// helpers (TweenAlpha::Begin...) reuse the object's tween of that kind, restart it from the current value
// as a linear Once tween (curve cleared), clear its onFinished and play it; a duration of 0 or less jumps to
// the end.
class WidgetTween : public Behaviour {
  public:
    float duration = 1.0f;
    float delay = 0.0f;
    TweenStyle style = TweenStyle::Once;
    // Maps the factor (0..1) to the blend; linear when empty. EaseCurve(Ease::OutBack) gives a library ease.
    std::function<float(float)> curve;
    bool ignoreTimeScale = true;
    int tweenGroup = 0;
    DelegateList onFinished;

    void Update() override;

    // Progress 0..1 (before the curve).
    float tweenFactor() const { return factor_; }
    void setTweenFactor(float f);
    bool isForward() const { return direction_ > 0.0f; }

    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Toggle() { Play(!isForward()); }
    // Back to the start of the current direction (0 forward, 1 reversed), applied now; the delay runs again.
    void ResetToBeginning();
    // Applies the property at a factor.
    void Sample(float factor, bool finished);

    virtual void SetStartToCurrentValue() = 0;
    virtual void SetEndToCurrentValue() = 0;

    // The tween whose onFinished runs, during it.
    static WidgetTween* current();

  protected:
    // value is the eased blend (may leave 0..1 with overshooting eases).
    virtual void OnUpdate(float value, bool finished) = 0;

    template <typename T>
    static T& BeginTween(GameObject& go, float duration) {
        T* t = go.GetComponent<T>();
        if (!t) t = &go.AddComponent<T>();
        t->started_ = false;
        t->duration = duration;
        t->factor_ = 0.0f;
        t->direction_ = 1.0f;
        t->style = TweenStyle::Once;
        t->curve = nullptr;
        t->onFinished.Clear();
        return *t;
    }
    // Starts what BeginTween prepared, once the concrete Begin has set from and to.
    static void Launch(WidgetTween& t);

  private:
    void Finish();

    float factor_ = 0.0f;
    float direction_ = 1.0f;
    bool started_ = false;
    float delayLeft_ = 0.0f;
};

}  // namespace engine::ui
