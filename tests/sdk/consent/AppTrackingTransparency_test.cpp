/*
 * Runs the tracking-permission step inside a simulated engine and checks that it reports
 * completion exactly once, whether or not the platform asks the user. Make subscribes before the
 * first frame runs, so a completion raised during start is caught too. Each completion appends the
 * current frame count to completedAtFrame_, which the tests read after advancing frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/EngineFixture.h"
#include "sdk/consent/AppTrackingTransparency.h"

namespace {

using IosAppTrackingTransparencySetup::AppTrackingTransparency;

class AppTrackingTransparencyTest : public EngineTest {
  protected:
    void TearDown() override {
        // The platform is static state, so a test that switched it to the iPhone must not leak
        // into the next one.
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        EngineTest::TearDown();
    }
    AppTrackingTransparency& Make(bool initializeOnStart) {
        auto& att = engine::GameObject::Create("ATT").AddComponent<AppTrackingTransparency>();
        att._initializeOnStart = initializeOnStart;
        (void)att.OnTrackingRequestCompleted.Subscribe(
            [this] { completedAtFrame_.push_back(engine::Time::frameCount()); });
        return att;
    }
    std::vector<long> completedAtFrame_;
};

TEST_F(AppTrackingTransparencyTest, OnAndroidTheStepCompletesInTheFrameThatStartsIt) {
    EXPECT_FALSE(AppTrackingTransparency::ShouldRequestTrackingAuthorization());
    Make(true);
    Frame();
    ASSERT_EQ(completedAtFrame_.size(), 1u);
    const long first = completedAtFrame_[0];
    Frames(10);
    // Ten more frames must add no second entry.
    EXPECT_EQ(completedAtFrame_, (std::vector<long>{first}));
}

TEST_F(AppTrackingTransparencyTest, WithoutStartOnlyAnExplicitCallCompletesIt) {
    auto& att = Make(false);
    Frames(3);
    EXPECT_TRUE(completedAtFrame_.empty());
    att.Continue();
    EXPECT_EQ(completedAtFrame_.size(), 1u);
}

TEST_F(AppTrackingTransparencyTest, WhereThePlatformAsksTheRequestStillEnds) {
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    EXPECT_TRUE(AppTrackingTransparency::ShouldRequestTrackingAuthorization());
    Make(true);
    Frames(3);
    EXPECT_EQ(completedAtFrame_.size(), 1u);
}

}  // namespace
