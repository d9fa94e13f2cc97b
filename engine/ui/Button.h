#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/ui/DelegateList.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {

class Widget;

enum class ButtonState { Normal, Hover, Pressed, Disabled };

// A tappable control: colours its target widget by state and runs onClick on a click. It needs a TapArea
// on its object to be tapped; isEnabled switches that tap area (a disabled button lets taps fall through
// to what is below it, as its box is gone).
class Button : public Behaviour, public PointerHandler {
  public:
    // Whose widget takes the state colours; this object when empty.
    Ref<GameObject> tweenTarget;
    Color hoverColor{0.88f, 0.78f, 0.59f, 1.0f};
    Color pressedColor{0.72f, 0.64f, 0.48f, 1.0f};
    Color disabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    DelegateList onClick;

    void OnEnable() override;
    void OnDisable() override;

    void OnPointerPress(bool pressed) override;
    void OnPointerHover(bool over) override;
    void OnPointerClick() override;
    void OnPointerDragStart() override;

    // The target's colour before the button first changed it, unless set.
    Color defaultColor() const { return defaultColor_; }
    void setDefaultColor(const Color& c);

    bool isEnabled() const;
    void setIsEnabled(bool on);
    ButtonState state() const { return state_; }
    void SetState(ButtonState s);

    // The button whose onClick runs, during it.
    static Button* current();

  private:
    Widget* targetWidget() const;
    void ApplyColor();

    Color defaultColor_ = Color::white;
    bool defaultSet_ = false;
    ButtonState state_ = ButtonState::Normal;
};

}  // namespace engine::ui
