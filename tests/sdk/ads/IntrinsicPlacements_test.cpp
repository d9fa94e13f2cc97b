/*
 * Drives in-game ad placements through TestPlacement, whose Loaded() and Failed() raise the
 * provider's events by hand, so no ad SDK has to answer. Remote values are set first, then the
 * manager is made, then the placements, and a frame passes so that they start before an event is
 * raised. The checks follow three things that can differ: whether the object is active, whether a
 * show was requested, and whether the ad is shown. Two tests add an aggregate, which ranks several
 * placements for one spot and takes over the decision to show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "IntrinsicTest.h"
#include "sdk/ads/AggregateIntrinsicAdController.h"

using Zendrel::Ads::AdsAvailability;
using Zendrel::Ads::AggregateIntrinsicAdController;

namespace {

using IntrinsicPlacementsTest = IntrinsicTest;

TEST_F(IntrinsicPlacementsTest, APlacementWaitsInactiveForTheAdsManager) {
    // Holds the provider back until BecomeInitialized() below, so the three frames in between
    // prove that time alone neither activates the object nor starts the provider.
    initializeProviderAtOnce_ = false;
    Manager();
    auto& placement = Placement();
    EXPECT_FALSE(placement.gameObject().activeSelf());
    Frames(3);
    EXPECT_FALSE(placement.gameObject().activeSelf());
    EXPECT_EQ(placement.providerStarts, 0);
    provider_->BecomeInitialized();
    Frames(3);
    EXPECT_TRUE(placement.gameObject().activeSelf());
    EXPECT_EQ(placement.providerStarts, 1);
    EXPECT_FALSE(placement.IsShown());  // off until an ad is shown
}

TEST_F(IntrinsicPlacementsTest, LoadedAdsShowAndReportAsIntrinsic) {
    Manager();
    auto& placement = Placement();
    // The frame lets the placement start, and what was logged until then is dropped, so the lists
    // below hold only what Loaded() and Failed() cause.
    Frame();
    ClearEvents();
    placement.Loaded();
    EXPECT_TRUE(placement.IsLoaded());
    EXPECT_TRUE(placement.IsShown());
    EXPECT_EQ(Events(), (std::vector<std::string>{"ad_loaded", "ad_opened"}));
    EXPECT_EQ(Param("ad_opened", "ad_format"), "intrinsic");
    EXPECT_EQ(Param("ad_opened", "provider"), "Anzu");
    EXPECT_EQ(Param("ad_opened", "placement"), "road");
    // A failure also takes down an ad already on show; ad_load_failed is logged before the
    // ad_closed that follows from it.
    placement.Failed("Channel is empty");
    EXPECT_FALSE(placement.IsShown());
    EXPECT_EQ(Events(), (std::vector<std::string>{"ad_loaded", "ad_opened", "ad_load_failed", "ad_closed"}));
}

TEST_F(IntrinsicPlacementsTest, ForcedHidingAndSurfacesThatCannotShow) {
    Manager();
    auto& placement = Placement();
    auto& bare = Placement("Bare", false);
    Frame();
    placement.Show();
    ASSERT_TRUE(placement.IsShown());
    placement.ForceHide(true);
    EXPECT_FALSE(placement.IsShown());
    placement.ForceHide(false);
    EXPECT_FALSE(placement.IsShown());  // not shown again by that call
    placement.Show();
    EXPECT_TRUE(placement.IsShown());

    // This placement was made without a renderer: the request is remembered, but IsShown() stays
    // false, so the two must not be used for one another.
    bare.Show();
    EXPECT_TRUE(bare.ShowRequested());
    EXPECT_FALSE(bare.IsShown());
}

TEST_F(IntrinsicPlacementsTest, TheRemoteProviderListIgnoresCaseButThePriorityListDoesNot) {
    Remote("intrinsic_ad_providers_list", "anzu");
    Remote("intrinsic_ad_providers_priority_list", "anzu,GoogleMobileAds");
    Manager();
    auto& anzu = Placement("A");
    auto& other = Placement("B", true, "GoogleMobileAds");
    Frame();
    EXPECT_TRUE(anzu.ShouldShowFromThisProvider());
    EXPECT_TRUE(anzu.gameObject().activeSelf());
    EXPECT_FALSE(other.ShouldShowFromThisProvider());
    EXPECT_FALSE(other.gameObject().activeSelf());  // not allowed: kept inactive

    auto& spot = engine::GameObject::Create("Spot").AddComponent<AggregateIntrinsicAdController>();
    spot._intrinsicAdControllers = {&anzu, &other};
    Frame();
    // A rank is the position in the priority list, matched by exact case. "anzu" at 0 does not
    // match the provider "Anzu", which gets the largest int, while GoogleMobileAds gets 1, so
    // Compare() puts the unmatched placement last.
    EXPECT_EQ(spot.RankOf(&anzu), std::numeric_limits<int>::max());
    EXPECT_EQ(spot.RankOf(&other), 1);
    EXPECT_GT(spot.Compare(&anzu, &other), 0);
}

TEST_F(IntrinsicPlacementsTest, ScalesFitTheTargetBox) {
    struct Case {
        engine::Vector3 scale;
        engine::Vector2 target;
        engine::Vector3 fitted;
    };
    // The scale becomes the largest one of the same width-to-height ratio that fits the target,
    // and z is left alone. For 2 by 1 into 4 by 4 the width is the limit, giving 4 by 2; for 3 by
    // 1 into 6 by 1 the height is, so nothing changes.
    const Case cases[] = {
        {{2, 1, 1}, {4, 4}, {4, 2, 1}}, {{1, 2, 1}, {4, 4}, {2, 4, 1}},
        {{3, 1, 5}, {6, 1}, {3, 1, 5}}, {{1, 1, 1}, {0, 4}, {1, 1, 1}},  // fitting off
        {{1, 0, 1}, {4, 4}, {1, 0, 1}},                                  // no aspect to keep
        {{0, 1, 1}, {4, 4}, {0, 4, 1}},
    };
    Manager();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.scale.x << "," << c.scale.y << " into " << c.target.x << "," << c.target.y);
        auto& placement = Placement();
        placement._targetSize = c.target;
        placement.transform().setLocalScale(c.scale);
        Frame();
        placement.Loaded();
        const auto s = placement.transform().localScale();
        EXPECT_FLOAT_EQ(s.x, c.fitted.x);
        EXPECT_FLOAT_EQ(s.y, c.fitted.y);
        EXPECT_FLOAT_EQ(s.z, c.fitted.z);
    }
}

TEST_F(IntrinsicPlacementsTest, AnAggregateShowsTheLoadedPlacementOfTheBestRank) {
    Remote("intrinsic_ad_providers_priority_list", "GoogleMobileAds,Anzu");
    Manager();
    auto& first = Placement("First", true, "GoogleMobileAds");
    auto& second = Placement("Second");
    auto& spot = engine::GameObject::Create("Spot").AddComponent<AggregateIntrinsicAdController>();
    spot._intrinsicAdControllers = {&second, nullptr, &first};
    std::vector<std::string> signals;
    spot.OnShow += [&] { signals.push_back("show"); };
    spot.OnHide += [&] { signals.push_back("hide"); };
    Frame();
    // A placement on its own shows as soon as it loads. Under an aggregate that is off; otherwise
    // second, which loads earlier below, would appear before first had its turn.
    EXPECT_FALSE(first.AutoShowOnLoaded());
    ASSERT_EQ(spot._intrinsicAdControllers.size(), 2u);
    EXPECT_EQ(spot._intrinsicAdControllers[0].get(), &first);

    second.Loaded();
    first.Loaded();
    EXPECT_FALSE(first.IsShown());  // the aggregate decides at the end of the frame
    Frame();
    EXPECT_TRUE(first.IsShown());
    EXPECT_FALSE(second.IsShown());
    first.Failed("no fill");
    Frame();
    EXPECT_FALSE(first.IsShown());
    EXPECT_TRUE(second.IsShown());
    second.Failed("Channel is empty");
    Frame();
    // Going over from first to second raises another show and no hide between them; hide comes
    // once neither placement has an ad left.
    EXPECT_EQ(signals, (std::vector<std::string>{"show", "show", "hide"}));
}

TEST_F(IntrinsicPlacementsTest, SwitchingInGameAdsOffAndOnAgain) {
    Manager();
    auto& placement = Placement();
    Frame();
    placement.Loaded();
    ASSERT_TRUE(placement.IsShown());
    ClearEvents();
    // Takes effect within the call, without a frame. The show request survives the switch, and
    // that is what brings the ad back when in-game ads are allowed again.
    AdsAvailability::SetDisableIntrinsicAds(true);
    EXPECT_EQ(Events(), (std::vector<std::string>{"ad_closed"}));
    EXPECT_FALSE(placement.gameObject().activeSelf());
    EXPECT_TRUE(placement.ShowRequested());
    AdsAvailability::SetDisableIntrinsicAds(false);
    EXPECT_TRUE(placement.gameObject().activeSelf());
    EXPECT_TRUE(placement.IsShown());
    EXPECT_EQ(Events(), (std::vector<std::string>{"ad_closed", "ad_opened"}));
    // One start came from the first activation and one from switching on again, so a provider's
    // start must bear being repeated.
    EXPECT_EQ(placement.providerStarts, 2);
}

}  // namespace
