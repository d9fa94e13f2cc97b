#pragma once

#include "engine/core/Behaviour.h"

namespace engine::ui {
class Root;
class Widget;
}  // namespace engine::ui

// Anchors the chosen sides of its widget to the interface root (the screen).
class UIRootAnchoring : public engine::Behaviour {
  public:
    bool _anchorLeft = false;
    bool _anchorRight = false;
    bool _anchorBottom = false;
    bool _anchorTop = false;
    engine::Ref<engine::ui::Root> _uIRoot;
    engine::Ref<engine::ui::Widget> _uIWidget;

    void Awake() override;
    void Start() override;
};
