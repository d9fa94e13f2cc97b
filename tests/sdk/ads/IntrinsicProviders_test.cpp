/*
 * Runs the Anzu and GoogleMobileAds placement controllers against simulated SDKs. Objects are put
 * together by hand, a frame starts them, and further frames let the simulated SDK answer, which is
 * why the tests wait with FramesUntil instead of expecting an ad at once. Results are read from
 * the simulator's call counts, the logged ad events and the impressions in recorder_. The
 * placements themselves start the SDKs, and the state that keeps this to one start is shared
 * between placements, so the base fixture resets it around every test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "IntrinsicTest.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapArea.h"
#include "sdk/ads/AnzuAdController.h"
#include "sdk/ads/AnzuClickable.h"
#include "sdk/ads/GoogleMobileAdsIntrinsicAdController.h"
#include "sdk/ads/IntrinsicAdsCamera.h"

using namespace Zendrel::Ads;
using services::BillboardAd;
using services::BillboardChannelAsset;
using services::BillboardChannelData;

namespace {

// Makes the manager before any placement exists, so a test body only has to build its objects and
// run frames. The billboards it returns belong to their game objects; the references last as long
// as those do.
class IntrinsicProvidersTest : public IntrinsicTest {
  protected:
    void SetUp() override {
        IntrinsicTest::SetUp();
        Manager();
    }

    // A billboard ten units ahead of the main camera, filling the middle of the screen.
    AnzuAdController& Billboard(std::optional<BillboardChannelAsset> asset, bool clickable = false,
                                std::string schema = "anzu.korvane") {
        auto& go = engine::GameObject::Create("Billboard");
        go.transform().setPosition({0, 0, 10});
        go.AddComponent<engine::MeshRenderer>();
        go.AddComponent<engine::BoxCollider>().setSize({4, 4, 0.2f});
        auto& ad = go.AddComponent<BillboardAd>();
        ad.channelAsset = std::move(asset);
        ad.isClickable = clickable;
        // The controller's fields are filled in after it is added and before the caller runs a
        // frame, so a test must not expect anything of the billboard until its first Frame().
        auto& controller = go.AddComponent<AnzuAdController>();
        controller._anzuAd = &ad;
        controller._schema = std::move(schema);
        return controller;
    }
    static BillboardChannelAsset Channel(const std::string& name, bool interactive = false) {
        return BillboardChannelAsset{BillboardChannelData{name, interactive}};
    }
    // The tap test needs this camera to turn a screen point into a hit on the billboard's
    // collider; tests that only load and show ads do without it.
    void MainCamera() {
        auto& go = engine::GameObject::Create("Camera");
        go.setTag("MainCamera");
        go.AddComponent<engine::Camera>();
    }
    engine::Vector2 Centre() const {
        return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
    }
    // One call is one frame of input, so the number of calls also sets how long a touch lasts.
    void Touch(engine::TouchPhase phase, engine::Vector2 at) {
        engine::Input::InjectTouch(phase, at, 0);
        Frame();
    }
};

TEST_F(IntrinsicProvidersTest, ABillboardIsLoadedWhileItsChannelPlaysAndPaysThroughTheHook) {
    billboard_->SetChannel(
        "road", {0.5, 3.0,
                 std::map<std::string, std::string>{
                     {"price", "0.004"}, {"currency", "EUR"}, {"country", "BR"}, {"campaign_id", "c-7"}}});
    auto& billboard = Billboard(Channel("road"));
    Frame();
    EXPECT_EQ(billboard_->StartCount(), 1);
    EXPECT_TRUE(billboard_->HasMainComponent());
    ClearEvents();
    // The ad is not there after the first frame: the controller shows the placement only when the
    // channel's playback starts.
    ASSERT_TRUE(FramesUntil([&] { return billboard.IsShown(); }));
    EXPECT_TRUE(billboard._anzuAd->renderingEnabled());
    EXPECT_EQ(Param("ad_opened", "placement"), "road");
    ASSERT_EQ(recorder_->impressions.size(), 1u);
    const auto& paid = recorder_->impressions[0];
    // The hook's text map is turned into an impression: the price "0.004" is parsed to the number
    // 0.004, campaign_id becomes ImpressionId, and the placement name is that of the channel.
    EXPECT_EQ(paid.AdPlatform, "Anzu");
    EXPECT_EQ(paid.Revenue, 0.004);
    EXPECT_EQ(paid.Currency, "EUR");
    EXPECT_EQ(paid.Placement, "road");
    EXPECT_EQ(paid.ImpressionId, "c-7");
    EXPECT_EQ(paid.Precision, "exact");
    EXPECT_TRUE(Logged("[AnzuAdController]: Playback started, showing placement."));

    // When playback ends the placement also stops counting as loaded, so a stale ad cannot be
    // shown again by a later request.
    ASSERT_TRUE(FramesUntil([&] { return !billboard.IsShown(); }));
    EXPECT_EQ(Events().back(), "ad_closed");
    EXPECT_FALSE(billboard.IsLoaded());

    // A second billboard does not start the SDK again.
    Billboard(Channel("other"));
    Frame();
    EXPECT_EQ(billboard_->StartCount(), 1);
}

TEST_F(IntrinsicProvidersTest, EveryProcessStartsWithTheStartRequestCleared) {
    // The hooks must be registered before RunLoadHooks() below, which runs what has been
    // registered for its phase.
    AnzuInitializer::RegisterLoadHooks();
    Billboard(Channel("road"));
    Frame();
    ASSERT_TRUE(AnzuInitializer::InitializationRequested());
    // The next process: a fresh SDK, and the hooks of its start-up.
    auto next = services::SimBillboardAdsService::Create();
    // Only the service is replaced here; the start request from the first billboard is still set.
    // Were it not cleared by the hooks, the next billboard would take the SDK as started and
    // StartCount() on the new service would stay 0.
    services::AdServices::SetBillboard(next);
    engine::Application::RunLoadHooks(engine::LoadPhase::SubsystemRegistration);
    EXPECT_FALSE(AnzuInitializer::InitializationRequested());
    Billboard(Channel("road"));
    Frame();
    EXPECT_EQ(next->StartCount(), 1);
}

TEST_F(IntrinsicProvidersTest, RevenueHookPricesThatAreNotFiniteNumbersSetNoRevenue) {
    // The first three read as floating-point values that are not finite, and 1e999 is beyond the
    // range of a double. The impression is still recorded in each case, with no revenue and with
    // USD as the currency when the map names none.
    for (const char* price : {"NaN", "Infinity", "-Infinity", "1e999", "cheap", ""}) {
        SCOPED_TRACE(price);
        recorder_->impressions.clear();
        AnzuAdController::OnRevenueHook(std::map<std::string, std::string>{{"price", price}});
        ASSERT_EQ(recorder_->impressions.size(), 1u);
        EXPECT_FALSE(recorder_->impressions[0].Revenue.has_value());
        EXPECT_EQ(recorder_->impressions[0].Currency, "USD");
    }
    // Emptied once more so that the impression of the last price is not taken for one made by the
    // call without a map.
    recorder_->impressions.clear();
    AnzuAdController::OnRevenueHook(std::nullopt);
    EXPECT_TRUE(recorder_->impressions.empty());
    EXPECT_TRUE(Logged("[AnzuAdController]: Ad info is null."));
}

TEST_F(IntrinsicProvidersTest, WithoutAScheme_OrWithoutAChannel) {
    billboard_->SetChannel("road",
                           {0.1, std::nullopt, std::map<std::string, std::string>{{"price", "0.01"}}});
    auto& noScheme = Billboard(Channel("road"), false, "");
    auto& noChannel = Billboard(std::nullopt);
    ASSERT_TRUE(FramesUntil([&] { return noScheme.IsShown(); }));
    // The channel does carry a price, and the ad is shown, yet without a schema no impression is
    // recorded: showing and revenue reporting do not depend on each other.
    EXPECT_TRUE(recorder_->impressions.empty());
    EXPECT_TRUE(Logged("[AnzuAdController]: Schema is not assigned. Will not send log revenue paid events."));
    EXPECT_FALSE(noChannel.IsShown());
    EXPECT_EQ(noChannel.gameObject().GetComponent<AnzuClickable>(), nullptr);
}

TEST_F(IntrinsicProvidersTest, TapsOnABillboard) {
    MainCamera();
    billboard_->SetChannel("road", {0.0, std::nullopt, std::nullopt});
    auto& billboard = Billboard(Channel("road", true));
    ASSERT_TRUE(FramesUntil([&] { return billboard.IsShown(); }));
    // The Billboard() helper adds no AnzuClickable; the controller adds it for a channel marked
    // interactive. The billboard without a channel in the test above gets none.
    auto* clickable = billboard.gameObject().GetComponent<AnzuClickable>();
    ASSERT_NE(clickable, nullptr);
    const auto centre = Centre();

    Touch(engine::TouchPhase::Began, centre);
    Touch(engine::TouchPhase::Ended, centre);
    // The count runs on through the whole test: this tap is the only one that counts, so every
    // later check expects 1 again.
    EXPECT_EQ(billboard_->Interactions(), 1);

    // Dragged beyond 40 pixels.
    Touch(engine::TouchPhase::Began, centre);
    // 45 pixels is just over the limit of 40, so the release at the new point is a drag and not a
    // tap, although it lasted no longer than the tap before.
    Touch(engine::TouchPhase::Moved, centre + engine::Vector2(45, 0));
    Touch(engine::TouchPhase::Ended, centre + engine::Vector2(45, 0));
    EXPECT_EQ(billboard_->Interactions(), 1);

    // Held past half a second.
    Touch(engine::TouchPhase::Began, centre);
    for (int i = 0; i < 40; ++i)
        Touch(engine::TouchPhase::Stationary, centre);
    Touch(engine::TouchPhase::Ended, centre);
    EXPECT_EQ(billboard_->Interactions(), 1);

    // A press over the interface never starts a click on the billboard behind it.
    auto& ui = engine::GameObject::Create("Ui");
    ui.AddComponent<engine::ui::Root>();
    auto& button = engine::GameObject::Create("Button", true, &ui.transform());
    button.AddComponent<engine::ui::Sprite>().setSize(400, 400);
    button.AddComponent<engine::ui::TapArea>();
    // The interface gets a frame to come up before the press, since the button must already cover
    // the centre when the touch begins.
    Frame();
    Touch(engine::TouchPhase::Began, centre);
    Touch(engine::TouchPhase::Ended, centre);
    EXPECT_EQ(billboard_->Interactions(), 1);
    // Removed at once, because a button still in front would block the touch and the check on the
    // hidden billboard would pass for the wrong reason.
    engine::GameObject::DestroyImmediate(ui);

    // Not shown: no interaction.
    billboard.Hide();
    Touch(engine::TouchPhase::Began, centre);
    Touch(engine::TouchPhase::Ended, centre);
    EXPECT_EQ(billboard_->Interactions(), 1);
}

TEST_F(IntrinsicProvidersTest, TheCameraGoesToBothSdksWhileEnabled) {
    auto& go = engine::GameObject::Create("RunCamera");
    auto& camera = go.AddComponent<engine::Camera>();
    auto& handOver = go.AddComponent<IntrinsicAdsCamera>();
    Frame();
    EXPECT_EQ(billboard_->ManualCamera(), &camera);
    EXPECT_EQ(native_->Camera(), &camera);
    handOver.setEnabled(false);
    // Both SDKs lose the camera inside setEnabled(), with no frame run, so neither is left holding
    // a pointer to a camera that may be destroyed next.
    EXPECT_EQ(billboard_->ManualCamera(), nullptr);
    EXPECT_EQ(native_->Camera(), nullptr);
    engine::GameObject::Create("Nothing").AddComponent<IntrinsicAdsCamera>();
    EXPECT_TRUE(Logged("[IntrinsicAdsCamera] No camera found!"));
}

// Adds panels for the native display SDK to the same setup. The ad component reports through
// callbacks, which are connected here to the controller's internal handlers.
class NativeDisplayTest : public IntrinsicProvidersTest {
  protected:
    GoogleMobileAdsIntrinsicAdController& Native(const std::string& unit) {
        auto& go = engine::GameObject::Create("Panel-" + unit);
        go.AddComponent<engine::MeshRenderer>();
        auto& ad = go.AddComponent<services::NativeDisplayAd>();
        ad.adUnitId = unit;
        auto& controller = go.AddComponent<GoogleMobileAdsIntrinsicAdController>();
        // The callbacks capture the controller object through its reference, not a local of this
        // function, so they remain valid after it returns, for as long as the component exists.
        // They can be set only once the controller has been added.
        ad.onAdLoaded = [&controller] { controller.OnAdLoadedInternal(); };
        ad.onAdFailedToLoad = [&controller](const services::NativeAdError& e) {
            controller.OnAdFailedToLoadInternal(e);
        };
        ad.onAdPaid = [&controller](const services::NativeAdValue& v) {
            controller.OnAdPaidEventInternal(v);
        };
        return controller;
    }
};

TEST_F(NativeDisplayTest, TwoPlacementsStartTheSdkOnceAndBothLoadWhenTheModuleIsReady) {
    auto& a = Native("unit-a");
    auto& b = Native("unit-b");
    Frame();
    EXPECT_EQ(native_->InitializeCalls(), 1);
    // After one frame the SDK has been asked to initialise, but no ad is requested until its
    // module is ready; both placements wait for that one module call.
    EXPECT_EQ(native_->LoadCalls("unit-a"), 0);
    ASSERT_TRUE(FramesUntil([&] { return a.IsShown() && b.IsShown(); }));
    EXPECT_EQ(native_->ModuleCalls(), 1);
    EXPECT_EQ(Param("ad_requested", "ad_format"), "intrinsic");
    // Param() reads the last event of a name, so this also shows that unit-b loaded after unit-a.
    EXPECT_EQ(Param("ad_loaded", "ad_unit"), "unit-b");
}

TEST_F(NativeDisplayTest, AFailureLoadsAgainAfterThePauseUnlessInGameAdsWentOff) {
    Remote("ad_load_retry_seconds", 2.0f);
    services::SimNativeDisplayAdsService::LoadAnswer failure;
    failure.fill = false;
    failure.latencySeconds = 0.1;
    // Answers are used in the order they are queued: the first load of unit-a fails and the
    // second, two seconds of pause later, is filled.
    native_->QueueLoad("unit-a", failure);
    services::SimNativeDisplayAdsService::LoadAnswer fill;
    native_->QueueLoad("unit-a", fill);
    auto& a = Native("unit-a");
    // Both conditions are needed: a call count of 1 alone would already hold while the answer is
    // still outstanding.
    ASSERT_TRUE(FramesUntil([&] { return native_->LoadCalls("unit-a") == 1 && !a.IsLoading(); }));
    EXPECT_EQ(Param("ad_load_failed", "error"), "Code: 3, Message: No fill");
    ASSERT_TRUE(FramesUntil([&] { return a.IsShown(); }, 400));
    EXPECT_EQ(native_->LoadCalls("unit-a"), 2);

    auto& b = Native("unit-b");
    native_->QueueLoad("unit-b", failure);
    ASSERT_TRUE(FramesUntil([&] { return native_->LoadCalls("unit-b") == 1 && !b.IsLoading(); }));
    // Switched off during the retry pause, after the failure and before the second load. The retry
    // has to look at the availability when the pause ends, or unit-b would be asked a second time.
    AdsAvailability::SetDisableIntrinsicAds(true);
    Frames(200);
    EXPECT_EQ(native_->LoadCalls("unit-b"), 1);
}

}  // namespace
