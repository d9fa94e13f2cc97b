/*
 * Runs a stage and follows the roadside ad spot frame by frame until it jumps from near the camera
 * back to the far end of the road. The ad services hold process-wide state, so they are reset both
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "sdk/ads/AnzuInitializer.h"
#include "sdk/ads/Providers/GoogleMobileAdsInitializer.h"
#include "services/AdServices.h"
#include "tests/game/run/RunFixture.h"

namespace {

// The run scene's roadside ad spot (its ads are followed through the program's journal in tests/e2e).
class RoadAdSpotTest : public RunTest {
  protected:
    void SetUp() override {
        RunTest::SetUp();
        ResetAdSdks();
    }
    void TearDown() override {
        RunTest::TearDown();
        ResetAdSdks();
    }
    static void ResetAdSdks() {
        Zendrel::Ads::AnzuInitializer::Reset();
        Zendrel::Ads::Providers::GoogleMobileAdsInitializer::ResetInstanceForTests();
        Zendrel::Ads::Providers::GoogleMobileAdsNativeInitializer::ResetInstanceForTests();
        services::AdServices::Reset();
    }
};

TEST_F(RoadAdSpotTest, TheSpotRidesTheRoadAndComesBackAtTheFarEndOnceTheCameraLosesIt) {
    SaveDeJogador(5);
    Carrega(Tipo::Normal, 5);
    auto* spot = engine::GameObject::Find("Outdoor");
    ASSERT_NE(spot, nullptr);

    Toca();
    const float x = spot->transform().position().x;
    float menor = spot->transform().position().z;
    bool voltou = false;
    // The spot's z falls as it nears the camera, so the first rise marks the jump back. The cap of
    // 3600 frames, a minute of game time, makes a spot that never returns fail instead of hang.
    for (int i = 0; i < 60 * 60 && !voltou; ++i) {
        const float antes = spot->transform().position().z;
        Frame();
        const float z = spot->transform().position().z;
        voltou = z > antes;
        if (!voltou) menor = std::min(menor, z);
    }
    ASSERT_TRUE(voltou);
    EXPECT_FLOAT_EQ(spot->transform().position().z, 58.0f);
    EXPECT_FLOAT_EQ(spot->transform().position().x, x);
    // The lowest z before the jump shows that the spot really travelled towards the camera.
    EXPECT_LT(menor, 30.0f);
}

}  // namespace
