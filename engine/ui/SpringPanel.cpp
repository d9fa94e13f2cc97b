/*
 * Eases a panel's local position toward a target by an exponential share of the remaining
 * distance, so the pace does not depend on the frame rate. Begin sets the target and switches the
 * component on. Update then moves it every frame, through the ScrollView on the same object if
 * there is one, else directly on the transform with the clip offset shifted the opposite way.
 */
#include "engine/ui/SpringPanel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

void SpringPanel::Update() {
    const float dt = Time::unscaledDeltaTime();
    Transform& t = transform();
    const Vector3 before = t.localPosition();
    // With strength 10, a 0.1 s frame covers 1 - e^-1, about 63% of the way, the same as two 0.05
    // s frames. Zero or negative strength arrives at once.
    const float k = strength > 0.0f ? 1.0f - std::exp(-strength * dt) : 1.0f;
    Vector3 after = Vector3::LerpUnclamped(before, target, k);
    const bool done = (after - target).sqrMagnitude() < kArriveDistance * kArriveDistance;
    if (done) after = target;
    const Vector3 delta = after - before;
    if (auto* sv = GetComponent<ScrollView>()) {
        sv->MoveRelative(delta);
    } else {
        t.setLocalPosition(after);
        if (auto* panel = GetComponent<Panel>()) {
            // delta is in the parent's units but the clip offset is in local ones: at scale 2, a
            // move of 10 shifts it by 5.
            const Vector3 s = t.localScale();
            panel->setClipOffset(panel->clipOffset() - Vector2(delta.x / (s.x != 0.0f ? s.x : 1.0f),
                                                               delta.y / (s.y != 0.0f ? s.y : 1.0f)));
        }
    }
    if (done) {
        // Off first: a handler may start the spring again.
        setEnabled(false);
        onFinished.Execute();
    }
}

SpringPanel& SpringPanel::Begin(GameObject& panelObject, Vector3 target, float strength) {
    auto* spring = panelObject.GetComponent<SpringPanel>();
    if (!spring) spring = &panelObject.AddComponent<SpringPanel>();
    spring->target = target;
    spring->strength = strength;
    // Callers add their handlers after Begin returns; earlier ones are dropped here.
    spring->onFinished.Clear();
    if (!spring->enabled()) spring->setEnabled(true);
    return *spring;
}

}  // namespace engine::ui
