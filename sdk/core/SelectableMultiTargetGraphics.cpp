/*
 * On each late update, compares the colour shown by the button's graphic with the last one copied
 * and, if it moved, writes it to the listed targets. _color carries that last copy between frames;
 * the button reference is kept and looked up again once it no longer resolves.
 */
#include "sdk/core/SelectableMultiTargetGraphics.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace Zendrel::Core {

namespace {

float SquaredDistance(const engine::Color& a, const engine::Color& b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}

void Tint(engine::Component& graphic, const engine::Color& colour) {
    // Setting a label's colour redraws its text as a whole.
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(&graphic)) {
        widget->setColor(colour);
    } else if (auto* image = dynamic_cast<engine::ui::Image*>(&graphic)) {
        image->color = colour;
    } else if (auto* text = dynamic_cast<engine::ui::Text*>(&graphic)) {
        text->color = colour;
    }
}

}  // namespace

engine::ui::Button* SelectableMultiTargetGraphics::SelectableComponent() {
    if (!m_Selectable) m_Selectable = GetComponent<engine::ui::Button>();
    return m_Selectable.get();
}

engine::ui::Widget* SelectableMultiTargetGraphics::TargetGraphic() {
    auto* button = SelectableComponent();
    if (!button) return nullptr;
    engine::GameObject* target = button->tweenTarget.get();
    if (!target) target = &button->gameObject();
    return target->GetComponent<engine::ui::Widget>();
}

void SelectableMultiTargetGraphics::LateUpdate() {
    auto* source = TargetGraphic();
    if (!source || _targetGraphics.empty()) return;
    const engine::Color shown = source->color();
    // A step of 1/255 in one channel gives about 1.5e-5, far above the limit, so visible changes
    // pass. _color starts as all zeros, so the first visible tint is copied too.
    if (SquaredDistance(shown, _color) < kSameColour) return;
    _color = shown;
    for (const auto& ref : _targetGraphics) {
        // A reference that yields null is skipped.
        if (auto* graphic = ref.get()) Tint(*graphic, shown);
    }
}

}  // namespace Zendrel::Core
