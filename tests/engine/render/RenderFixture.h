#pragma once

#include <gtest/gtest.h>

#include "../core/EngineFixture.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/Materials.h"
#include "engine/render/Screen.h"

// A fresh engine (clean render registries, a headless phone screen).
class RenderTest : public EngineTest {
  protected:
    // A camera tagged as the main one at position, looking at target.
    engine::Camera& MainCamera(engine::Vector3 position = engine::Vector3::zero,
                               engine::Vector3 target = engine::Vector3::forward * 10.0f) {
        auto& go = engine::GameObject::Create("Main Camera");
        go.setTag("MainCamera");
        go.transform().setPosition(position);
        go.transform().LookAt(target);
        return go.AddComponent<engine::Camera>();
    }
};

// Counts the visibility callbacks its object receives.
class VisibilityProbe : public engine::Behaviour {
  public:
    void OnBecameVisible() override { ++visible; }
    void OnBecameInvisible() override { ++invisible; }
    int visible = 0;
    int invisible = 0;
};
