/*
 * Turns an object by blending its local Euler angles, starting from those it has now.
 */
#include "engine/ui/TweenRotation.h"

#include "engine/core/Transform.h"

namespace engine::ui {

Vector3 TweenRotation::value() const {
    return transform().localEulerAngles();
}

void TweenRotation::setValue(Vector3 euler) {
    transform().setLocalEulerAngles(euler);
}

void TweenRotation::OnUpdate(float v, bool) {
    // Each angle is blended as a plain number: 350 to 10 passes through 180.
    setValue(Vector3::LerpUnclamped(from, to, v));
}

TweenRotation& TweenRotation::Begin(GameObject& go, float duration, Vector3 euler) {
    auto& t = BeginTween<TweenRotation>(go, duration);
    t.from = t.value();
    t.to = euler;
    Launch(t);
    return t;
}

}  // namespace engine::ui
