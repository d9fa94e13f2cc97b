#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine::ui {
class TapArea;
class Widget;
}  // namespace engine::ui

// Turns a button on and off: its tap area, and its look (dimmed to half alpha while off).
class UIButtonHandler : public engine::Behaviour {
  public:
    static constexpr float kAlphaDesligado = 0.5f;

    engine::Ref<engine::ui::TapArea> _buttonCollider;
    std::vector<engine::Ref<engine::ui::Widget>> _widgetsToFade;
    bool _interactable = true;

    bool interactable() const { return _interactable; }
    void setInteractable(bool value);
};
