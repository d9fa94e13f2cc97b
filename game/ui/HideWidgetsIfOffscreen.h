#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine::ui {
class Widget;
}

// Marks the active widgets below it to be skipped while they are off screen (long lists). The marks live
// here, since the toolkit draws everything: a front end asks IsHiddenIfOffScreen before drawing.
class HideWidgetsIfOffscreen : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::ui::Widget>> _widgets;

    void Start() override;
    void OnDestroy() override;
    void HideIfOffScreen();
    void ShowIfOffScreen();

    static bool IsHiddenIfOffScreen(const engine::ui::Widget& widget);
};
