#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/EngineFixture.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteSizes.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"

// A fresh engine with a 1536 x 2048 pixel screen (one pixel per virtual unit, so positions read the same in
// both) and an interface root at the origin.
class UiTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetSize(1536, 2048);
        root_ = &engine::GameObject::Create("Root").AddComponent<engine::ui::Root>();
    }

    engine::Transform& root() { return root_->transform(); }

    engine::GameObject& Object(const std::string& name, engine::Transform* parent = nullptr) {
        return engine::GameObject::Create(name, true, parent ? parent : &root());
    }

    // A sprite of w x h at (x, y), optionally tappable.
    engine::ui::Sprite& AddSprite(const std::string& name, float x, float y, float w, float h, int depth = 0,
                                  engine::Transform* parent = nullptr, bool tappable = true) {
        auto& go = Object(name, parent);
        go.transform().setLocalPosition({x, y, 0.0f});
        auto& s = go.AddComponent<engine::ui::Sprite>();
        s.setSize(w, h);
        s.setDepth(depth);
        if (tappable) go.AddComponent<engine::ui::TapArea>();
        return s;
    }

    // A button counting its clicks.
    engine::ui::Button& AddButton(const std::string& name, float x, float y, int depth, int* clicks,
                                  engine::Transform* parent = nullptr) {
        auto& sprite = AddSprite(name, x, y, 200.0f, 100.0f, depth, parent);
        auto& b = sprite.gameObject().AddComponent<engine::ui::Button>();
        b.onClick.Add([clicks] { ++*clicks; });
        return b;
    }

    // Pixels of a virtual point (the root is at the origin).
    static engine::Vector2 Pixel(float x, float y) { return engine::ui::Root::VirtualToScreen({x, y}); }

    void Touch(engine::TouchPhase phase, float x, float y, int finger = 1) {
        engine::Input::InjectTouch(phase, Pixel(x, y), finger);
    }

    engine::ui::Root* root_ = nullptr;
};
