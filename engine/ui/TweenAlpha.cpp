/*
 * Fades an object through the first of Widget, Panel and CanvasGroup found on it. value and
 * setValue search in the same order, so a fade reads and writes the same component; with none of
 * them, value gives 1 and setValue does nothing.
 */
#include "engine/ui/TweenAlpha.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

float TweenAlpha::value() const {
    if (auto* w = GetComponent<Widget>()) return w->alpha();
    if (auto* p = GetComponent<Panel>()) return p->alpha();
    if (auto* g = GetComponent<CanvasGroup>()) return g->alpha();
    return 1.0f;
}

void TweenAlpha::setValue(float a) {
    if (auto* w = GetComponent<Widget>()) {
        w->setAlpha(a);
    } else if (auto* p = GetComponent<Panel>()) {
        p->setAlpha(a);
    } else if (auto* g = GetComponent<CanvasGroup>()) {
        g->setAlpha(a);
    }
}

void TweenAlpha::OnUpdate(float v, bool) {
    setValue(Mathf::LerpUnclamped(from, to, v));
}

TweenAlpha& TweenAlpha::Begin(GameObject& go, float duration, float alpha) {
    auto& t = BeginTween<TweenAlpha>(go, duration);
    // Starting from the current alpha avoids a jump when a fade is cut short.
    t.from = t.value();
    t.to = alpha;
    Launch(t);
    return t;
}

}  // namespace engine::ui
