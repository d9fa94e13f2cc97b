/*
 * Recomputes the height after each frame's updates: a width of 120 at 1.5 gives 80.
 */
#include "game/ui/MantemProporcao.h"

#include "engine/ui/Widget.h"

void MantemProporcao::LateUpdate() {
    // Refuses zero, negative and NaN ratios before the division.
    if (!(proporcao > 0.0f)) return;
    if (auto* w = GetComponent<engine::ui::Widget>()) w->setHeight(w->width() / proporcao);
}
