/*
 * Tests how requests for the banner turn into calls on the provider. The manager keeps one signed
 * count: showing adds one, pausing takes one away, and the banner is visible only while the count
 * is above zero and nothing else forbids it. After each step the tests read the provider's calls
 * with Banner(), which also empties the list, so every expectation depends on where the previous
 * look was. A banner is created again on each refresh until the test reports it as loaded, which
 * explains the repeated create calls.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "AdsTest.h"
#include "engine/core/Application.h"
#include "sdk/ads/BannerPositionExtensions.h"
#include "sdk/ads/BannerSizeExtensions.h"
#include "sdk/ads/PauseBanner.h"
#include "sdk/ads/ShowBanner.h"

using namespace Zendrel::Ads;

namespace {

class BannersTest : public AdsTest {
  protected:
    // A disabled banner component on an object of its own, as a screen places it: it asks for nothing
    // until it is enabled.
    template <typename T>
    T& Component(const char* name) {
        // Created inactive so that adding the component does not enable it at once; it is switched
        // off before the object becomes active, and so makes no request by itself.
        auto& object = engine::GameObject::Create(name, false);
        auto& component = object.AddComponent<T>();
        component.setEnabled(false);
        object.SetActive(true);
        return component;
    }
    // The provider's banner calls since the last look.
    std::vector<std::string> Banner() {
        std::vector<std::string> out;
        for (auto& call : provider_->TakeCalls()) {
            // Drops "initialize" and texts that begin with "availability", which would clutter the
            // banner sequences. They are taken from the provider's list all the same, so a later
            // TakeCalls() does not see them.
            if (call.rfind("availability", 0) != 0 && call != "initialize") out.push_back(call);
        }
        return out;
    }
    using Calls = std::vector<std::string>;
};

// The pause comes first and brings the count to -1, so the first show only reaches 0 and the
// banner stays hidden. It takes a second show to reach 1 and make it appear.
TEST_F(BannersTest, TheCountDecidesAndMayGoBelowZero) {
    auto& manager = Manager();
    Banner();
    manager.PauseBanner();
    EXPECT_EQ(manager.BannerStack(), -1);
    manager.ShowBanner(BannerPosition::Top, BannerSize::Standard);
    EXPECT_EQ(manager.BannerStack(), 0);
    // One hide per request: a refresh repeats the call even when the banner is hidden already.
    EXPECT_EQ(Banner(), (Calls{"hide", "hide"}));

    manager.ShowBanner(BannerPosition::Top, BannerSize::Standard);
    EXPECT_EQ(Banner(), (Calls{"create 0 0", "unhide"}));
    provider_->BannerLoaded();
    manager.ShowBanner(BannerPosition::Top, BannerSize::Standard);
    manager.PauseBanner();
    // With the banner loaded nothing is created again. The count goes to 2 and back to 1, both
    // above zero, so each step just unhides.
    EXPECT_EQ(Banner(), (Calls{"unhide", "unhide"}));
    manager.PauseBanner();
    EXPECT_EQ(Banner(), (Calls{"hide"}));

    // A new position marks the banner as not loaded, so it is made again at the new place.
    manager.ShowBanner(BannerPosition::Bottom, BannerSize::Standard);
    EXPECT_EQ(Banner(), (Calls{"create 1 0", "unhide"}));
    provider_->BannerLoaded();

    // Low memory destroys it; the next refresh with an open request makes a new one.
    engine::Application::RaiseLowMemory();
    EXPECT_FALSE(manager.IsBannerLoaded());
    // The request is still counted at 1 after the destroy, so a refresh alone is enough to bring
    // the banner back.
    manager.RefreshBannerVisibility();
    EXPECT_EQ(Banner(), (Calls{"destroy", "create 1 0", "unhide"}));
    Remote("destroy_banner_on_low_memory", false);
    provider_->BannerLoaded();
    engine::Application::RaiseLowMemory();
    // With the remote key set to false, low memory leaves the loaded banner alone.
    EXPECT_TRUE(manager.IsBannerLoaded());

    // Switched off banners hide at once, and take no background colour.
    AdsAvailability::SetDisableBannerAds(true);
    manager.SetBannerBackgroundColor(engine::Color(1, 0, 0, 1));
    EXPECT_EQ(Banner(), (Calls{"hide"}));
}

// The count is kept from the start, so a request made too early is not lost but takes effect as
// soon as the provider reports itself ready.
TEST_F(BannersTest, BeforeTheProviderIsReadyRequestsAreCountedButNothingIsShown) {
    initializeProviderAtOnce_ = false;
    WriteSettings(R"({"_tryCreateBannerOnStartup": true})");
    auto& manager = Manager();
    manager.ShowBanner(BannerPosition::TopLeft, BannerSize::Large);
    EXPECT_EQ(manager.BannerStack(), 1);
    EXPECT_EQ(Banner(), Calls{});
    provider_->BecomeInitialized();
    // The start-up setting accounts for one create and the open request for the other, since no
    // loaded report came in between. Both use the place and size already asked for.
    EXPECT_EQ(Banner(), (Calls{"create 3 1", "create 3 1", "unhide"}));
}

// Memory equal to the minimum is enough. A minimum of 0 sets no limit, and a memory size of 0 is
// let through whatever the minimum is.
TEST_F(BannersTest, ADeviceBelowTheMemoryMinimumNeverShowsTheBanner) {
    const struct {
        int memory, minimum;
        bool permitted;
    } cases[] = {{512, 1024, false}, {1024, 1024, true}, {512, 0, true}, {0, 1024, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.memory) + " of " + std::to_string(c.minimum));
        // The decision is held by the manager, so each row needs a new one, made after the memory
        // size and the remote minimum are set.
        DestroyManager();
        engine::SystemInfo::SetSystemMemorySize(c.memory);
        Remote("minimum_memory_for_banners", c.minimum);
        auto& manager = Manager();
        EXPECT_EQ(manager.IsBannerPermittedByMemory(), c.permitted);
        Banner();
        manager.ShowBanner(BannerPosition::Top, BannerSize::Standard);
        EXPECT_EQ(Banner(), c.permitted ? (Calls{"create 0 0", "unhide"}) : (Calls{"hide"}));
        // Decided once: a later remote minimum changes nothing.
        Remote("minimum_memory_for_banners", 1'000'000);
        manager.RefreshBannerVisibility();
        // Only the last call is compared, because the banner was never reported as loaded and a
        // refresh may create it again before unhiding it.
        EXPECT_EQ(Banner().back(), c.permitted ? "unhide" : "hide");
    }
}

TEST_F(BannersTest, ComponentsHoldTheirRequestsWhileEnabled) {
    auto& show = Component<ShowBanner>("start screen banner");
    auto& pause = Component<PauseBanner>("dialog");
    // Adding disabled components must not bring the manager into being.
    EXPECT_FALSE(AdsManager::InstanceExists());
    auto& manager = Manager();
    Banner();
    show.Show();
    pause.Pause();
    EXPECT_EQ(manager.BannerStack(), 0);
    // The show component also passes on its background colour, after the banner is shown. The
    // pause then takes the count from 1 to 0 and hides it.
    EXPECT_EQ(Banner(), (Calls{"create 0 0", "unhide", "color", "hide"}));
    pause.Resume();
    EXPECT_EQ(Banner(), (Calls{"create 0 0", "unhide"}));
    provider_->BannerLoaded();

    // Two requests: the one enabled last decides the place, and the banner stays while either holds.
    auto& other = Component<ShowBanner>("death screen banner");
    other.bannerPosition = BannerPosition::Bottom;
    other.Show();
    provider_->BannerLoaded();
    EXPECT_EQ(manager.CurrentBannerPosition(), BannerPosition::Bottom);
    show.Hide();
    EXPECT_EQ(manager.BannerStack(), 1);
    // The first three calls come from the second component's request at the bottom. The last
    // unhide comes from the first one letting go: the count falls from 2 to 1, so the banner
    // stays.
    EXPECT_EQ(Banner(), (Calls{"create 1 0", "unhide", "color", "unhide"}));

    // Moving keeps the count; the same place again does nothing; a number outside the six is refused
    // before the count changes.
    other.UpdateBannerPosition(false);
    EXPECT_EQ(manager.BannerStack(), 1);
    // A move gives the request back and makes it again: the count goes 1, 0, 1, which is why a
    // hide comes before the create. Here false stands for the top.
    EXPECT_EQ(Banner(), (Calls{"hide", "create 0 0", "unhide"}));
    other.UpdateBannerPosition(false);
    // Valid numbers run from 0 to 5, so these two lie just outside either end; each logs one
    // message and makes no provider call.
    other.UpdateBannerPosition(6);
    other.UpdateBannerPosition(-1);
    EXPECT_EQ(Banner(), Calls{});
    EXPECT_EQ(LoggedCount("is none of the six positions"), 2);
    EXPECT_EQ(manager.BannerStack(), 1);
    other.UpdateBannerPosition(1);
    EXPECT_EQ(manager.CurrentBannerPosition(), BannerPosition::Bottom);
    EXPECT_EQ(manager.BannerStack(), 1);

    // Destroying an enabled component gives its request back.
    engine::GameObject::DestroyImmediate(other.gameObject());
    EXPECT_EQ(manager.BannerStack(), 0);
}

// Top positions put the height in the fourth number and bottom ones in the third. Left corners put
// the width in the first number and right corners in the second, while the centred positions leave
// both at 0.
TEST_F(BannersTest, TheScreenAreaTheBannerCoversByPosition) {
    mediation_->SetTablet(false);
    auto& manager = Manager();
    // No area is covered before a banner has been shown, and the result is empty rather than all
    // zeros.
    EXPECT_EQ(manager.GetBannerScreenRectOffset(), std::nullopt);
    // 320 x 50 points at the simulated density 2.625: 840 x 131.25, rounded up.
    const struct {
        BannerPosition position;
        engine::RectOffset offset;
    } cases[] = {
        {BannerPosition::Top, {0, 0, 0, 132}},           {BannerPosition::Bottom, {0, 0, 132, 0}},
        {BannerPosition::TopRight, {0, 840, 0, 132}},    {BannerPosition::TopLeft, {840, 0, 0, 132}},
        {BannerPosition::BottomRight, {0, 840, 132, 0}}, {BannerPosition::BottomLeft, {840, 0, 132, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        manager.ShowBanner(c.position, BannerSize::Standard);
        // The provider has to report the banner as showing; the request alone does not stand for a
        // covered area.
        provider_->BannerShowed();
        EXPECT_EQ(manager.GetBannerScreenRectOffset(), c.offset);
    }
}

TEST_F(BannersTest, SizesAndPositionCodes) {
    EXPECT_EQ(BannerSizeExtensions::SizeInPoints(BannerSize::Large), engine::Vector2(320, 90));
    EXPECT_EQ(BannerSizeExtensions::SizeInPoints(BannerSize::MediumRectangular), engine::Vector2(300, 250));
    EXPECT_EQ(BannerSizeExtensions::SizeInPoints(BannerSize::Smart), engine::Vector2(320, 50));
    // Smart follows the device, 320 x 50 on a phone and 728 x 90 on a tablet, whereas a standard
    // banner in a corner keeps 320 x 50 even on a tablet.
    mediation_->SetTablet(true);
    EXPECT_EQ(BannerSizeExtensions::SizeInPoints(BannerSize::Smart), engine::Vector2(728, 90));
    EXPECT_EQ(BannerSizeExtensions::SizeInPoints(BannerSize::Standard, BannerPosition::TopLeft),
              engine::Vector2(320, 50));
    // Numbers past the last enum value throw instead of falling back to some default size, for the
    // size and the position alike.
    EXPECT_THROW(BannerSizeExtensions::SizeInPoints(static_cast<BannerSize>(4)), std::out_of_range);
    EXPECT_THROW(BannerSizeExtensions::SizeInPoints(BannerSize::Standard, static_cast<BannerPosition>(6)),
                 std::out_of_range);

    // Indexed by the position's number: Top is 0 and maps to 1, TopLeft is 3 and maps to 0. The
    // two numberings differ, so a plain cast would place the banner wrongly.
    const int codes[] = {1, 7, 2, 0, 8, 6};
    for (int position = 0; position < 6; ++position)
        EXPECT_EQ(BannerPositionExtensions::ToMaxBannerPosition(static_cast<BannerPosition>(position)),
                  codes[position]);
    // Written out by hand because the message is checked too: it has to name the offending
    // parameter, which EXPECT_THROW cannot verify.
    try {
        BannerPositionExtensions::ToMaxBannerPosition(static_cast<BannerPosition>(9));
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("bannerPosition"), std::string::npos);
    }
}

}  // namespace
