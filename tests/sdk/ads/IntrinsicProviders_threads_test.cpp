#include <gtest/gtest.h>

#include <thread>

#include "IntrinsicTest.h"
#include "engine/core/MainThread.h"
#include "sdk/ads/GoogleMobileAdsIntrinsicAdController.h"

using Zendrel::Ads::GoogleMobileAdsIntrinsicAdController;

namespace {

using PaidReportThreadsTest = IntrinsicTest;

// The native display SDK may report a paid impression from a thread of its own: the impression reaches
// analytics on the main thread, with the placement's unit, while the main thread goes on with its frames.
TEST_F(PaidReportThreadsTest, APaidReportFromAnotherThreadIsLoggedOnTheMainThread) {
    Manager();
    auto& go = engine::GameObject::Create("Panel");
    go.AddComponent<engine::MeshRenderer>();
    auto& ad = go.AddComponent<services::NativeDisplayAd>();
    ad.adUnitId = "unit-a";
    auto& controller = go.AddComponent<GoogleMobileAdsIntrinsicAdController>();
    controller._googleMobileAdsAd = &ad;
    Frame();

    std::thread sdk([&] {
        for (int i = 0; i < 20; ++i)
            controller.OnAdPaidEventInternal({2500, "USD", services::NativeAdValue::Precision::Precise});
    });
    for (int i = 0; i < 20; ++i)
        Frame();
    sdk.join();
    ASSERT_TRUE(FramesUntil([&] { return recorder_->impressions.size() == 20; }));
    const auto& paid = recorder_->impressions.front();
    EXPECT_DOUBLE_EQ(*paid.Revenue, 0.0025);
    EXPECT_EQ(paid.AdUnitId, "unit-a");
    EXPECT_EQ(paid.AdType, "intrinsic");
    EXPECT_EQ(paid.Precision, "Precise");
    EXPECT_EQ(paid.AdPlatform, "GoogleMobileAds");
}

}  // namespace
