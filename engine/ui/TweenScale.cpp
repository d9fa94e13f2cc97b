/*
 * Grows or shrinks an object by blending its local scale.
 */
#include "engine/ui/TweenScale.h"

#include "engine/core/Transform.h"

namespace engine::ui {

Vector3 TweenScale::value() const {
    return transform().localScale();
}

void TweenScale::setValue(Vector3 s) {
    transform().setLocalScale(s);
}

void TweenScale::OnUpdate(float v, bool) {
    // Unclamped, so a v outside 0 to 1 overshoots: from 1 to 2, 1.2 gives 2.2.
    setValue(Vector3::LerpUnclamped(from, to, v));
}

TweenScale& TweenScale::Begin(GameObject& go, float duration, Vector3 scale) {
    auto& t = BeginTween<TweenScale>(go, duration);
    t.from = t.value();
    t.to = scale;
    Launch(t);
    return t;
}

}  // namespace engine::ui
