#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine::ui {
class Button;
class Widget;
}  // namespace engine::ui

namespace Zendrel::Core {

// Copies a button's state tint (normal, hover, pressed, disabled) from its target graphic to more
// graphics, so that an icon and a caption light up with the button. Targets may be widgets (labels
// included) and canvas images and texts; other components are skipped.
class SelectableMultiTargetGraphics : public engine::Behaviour {
  public:
    // Squared colour distance below which two tints count as the same.
    static constexpr float kSameColour = 9.9999994e-11f;

    std::vector<engine::Ref<engine::Component>> _targetGraphics;
    engine::Color _color{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<engine::ui::Button> m_Selectable;

    // The button on the same object, looked up while not known (or gone).
    engine::ui::Button* SelectableComponent();

    // Copies only when the tint changed, so labels are not redrawn every frame.
    void LateUpdate() override;

  private:
    // The graphic the button tints: its tween target's widget, else its own object's.
    engine::ui::Widget* TargetGraphic();
};

}  // namespace Zendrel::Core
