#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

// A fresh engine whose frames are 1/16 s (exact in binary, so tween times land on frames exactly). Tweens
// made in a test use Linear unless the test says otherwise.
class TweenTest : public EngineTest {
  protected:
    static constexpr double kDt = 1.0 / 16.0;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Tweens::SetDefaultEase(engine::Ease::Linear);
    }

    engine::Transform& Make(const std::string& name = "Object") {
        return engine::GameObject::Create(name).transform();
    }
    // Runs frames of kDt for `seconds` of unscaled time.
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds / kDt + 0.5);
        Frames(frames, kDt);
    }
};
