/*
 * Prepares a screen, tweens and an interface root for interface tests, and offers helpers that
 * create objects and sized widgets beneath that root. SetUp has to run before the helpers, because
 * they fall back to the root when no parent is given.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/EngineFixture.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Root.h"
#include "engine/ui/Widget.h"

// A fresh engine with a 1536 x 2048 screen (one pixel per virtual unit) and an interface root at the
// origin.
class GameUiTest : public EngineTest {
  protected:
    void SetUp() override {
        // The base starts the engine first, since the lines below already set its screen and
        // create objects in it.
        EngineTest::SetUp();
        engine::Screen::SetSize(1536, 2048);
        engine::Tweens::Install();
        root_ = &engine::GameObject::Create("Root").AddComponent<engine::ui::Root>();
    }

    engine::Transform& root() { return root_->transform(); }

    engine::GameObject& Object(const std::string& name, engine::Transform* parent = nullptr,
                               bool active = true) {
        // A null parent means the root, so each object made here ends up inside the interface
        // tree.
        return engine::GameObject::Create(name, active, parent ? parent : &root());
    }

    template <typename W = engine::ui::Widget>
    W& AddWidget(const std::string& name, float x, float y, float w, float h,
                 engine::Transform* parent = nullptr) {
        auto& go = Object(name, parent);
        // The position is relative to the chosen parent, not to the screen.
        go.transform().setLocalPosition({x, y, 0.0f});
        auto& widget = go.AddComponent<W>();
        widget.setSize(w, h);
        return widget;
    }

    // Null until SetUp has run. The component belongs to its game object, so the fixture does not
    // delete it.
    engine::ui::Root* root_ = nullptr;
};
