/*
 * Moves an object between two points, in world or local space as worldSpace says.
 */
#include "engine/ui/TweenPosition.h"

#include "engine/core/Transform.h"

namespace engine::ui {

Vector3 TweenPosition::value() const {
    return worldSpace ? transform().position() : transform().localPosition();
}

void TweenPosition::setValue(Vector3 p) {
    if (worldSpace) {
        transform().setPosition(p);
    } else {
        transform().setLocalPosition(p);
    }
}

void TweenPosition::OnUpdate(float v, bool) {
    setValue(Vector3::LerpUnclamped(from, to, v));
}

TweenPosition& TweenPosition::Begin(GameObject& go, float duration, Vector3 position, bool worldSpace) {
    auto& t = BeginTween<TweenPosition>(go, duration);
    // Set before value() is called: the flag decides in which space the start is read, and it must
    // be the space of position.
    t.worldSpace = worldSpace;
    t.from = t.value();
    t.to = position;
    Launch(t);
    return t;
}

}  // namespace engine::ui
