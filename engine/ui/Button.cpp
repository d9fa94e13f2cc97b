/*
 * Tracks a button's state from pointer events and paints its target widget to match. The handlers
 * first ask isEnabled, then go through SetState, which stores the state and repaints through
 * ApplyColor. The normal colour is sampled from the widget at the first repaint unless
 * setDefaultColor came earlier.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
namespace {
Button* g_current = nullptr;
}

Button* Button::current() {
    return g_current;
}

// An empty tweenTarget falls back to this object, but a target without a Widget does not: the
// result is then null and nothing is painted.
Widget* Button::targetWidget() const {
    GameObject* target = tweenTarget.get();
    return (target ? *target : gameObject()).GetComponent<Widget>();
}

void Button::OnEnable() {
    if (!isEnabled()) {
        SetState(ButtonState::Disabled);
    } else if (state_ != ButtonState::Normal) {
        // Skipped when already Normal, since a repaint would sample the default colour before a
        // builder has set it.
        SetState(ButtonState::Normal);
    }
}

void Button::OnDisable() {
    if (state_ != ButtonState::Normal) SetState(ButtonState::Normal);
}

void Button::setDefaultColor(const Color& c) {
    defaultColor_ = c;
    // Set before ApplyColor, which would otherwise overwrite the new colour with the widget's
    // current one.
    defaultSet_ = true;
    ApplyColor();
}

bool Button::isEnabled() const {
    if (!enabled()) return false;
    auto* area = GetComponent<TapArea>();
    return !area || area->enabled();
}

void Button::setIsEnabled(bool on) {
    if (auto* area = GetComponent<TapArea>()) {
        area->setEnabled(on);
    } else {
        setEnabled(on);
    }
    // Comes last so that this state stands even if enabling or disabling above changed it through
    // OnEnable or OnDisable.
    SetState(on ? ButtonState::Normal : ButtonState::Disabled);
}

void Button::SetState(ButtonState s) {
    state_ = s;
    ApplyColor();
}

void Button::ApplyColor() {
    Widget* w = targetWidget();
    if (!w) return;
    // The normal colour is whatever the target shows before the first change of state, so builders may
    // colour it after adding the button.
    if (!defaultSet_) {
        defaultColor_ = w->color();
        defaultSet_ = true;
    }
    switch (state_) {
        case ButtonState::Normal:
            w->setColor(defaultColor_);
            break;
        case ButtonState::Hover:
            w->setColor(hoverColor);
            break;
        case ButtonState::Pressed:
            w->setColor(pressedColor);
            break;
        case ButtonState::Disabled:
            w->setColor(disabledColor);
            break;
    }
}

void Button::OnPointerPress(bool pressed) {
    if (!isEnabled()) return;
    SetState(pressed ? ButtonState::Pressed : ButtonState::Normal);
}

void Button::OnPointerHover(bool over) {
    // Hover changes are ignored while pressed, so the pressed colour stays until release or a
    // drag.
    if (!isEnabled() || state_ == ButtonState::Pressed) return;
    SetState(over ? ButtonState::Hover : ButtonState::Normal);
}

void Button::OnPointerDragStart() {
    if (isEnabled()) SetState(ButtonState::Normal);
}

void Button::OnPointerClick() {
    if (!isEnabled()) return;
    // Saved and restored so that a click raised inside another button's onClick leaves current()
    // right for the outer one.
    Button* outer = g_current;
    g_current = this;
    // The list survives this button being destroyed by one of its delegates; nothing here reads `this` after.
    onClick.Execute();
    g_current = outer;
}

}  // namespace engine::ui
