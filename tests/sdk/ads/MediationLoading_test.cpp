#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MediationTest.h"

using namespace Zendrel::Ads;

namespace {

class MediationLoadingTest : public MediationTest {
  protected:
    // Interstitial waterfalls only, so that every request in the journal is one of them.
    void Interstitials(const std::vector<Units>& groups, Json more = Json::object()) {
        more["_applovinAndroidInterstitialParallelGroups"] = Groups(groups);
        Settings(more);
    }
    Provider::Waterfall Waterfall(Provider& provider, size_t index = 0) {
        return provider.Interstitials().waterfalls.Waterfalls().at(index);
    }
    void Never(const Units& units) {
        for (const auto& unit : units)
            mediation_->QueueLoad(unit, Load::Failure(Load::Kind::Never));
    }
};

TEST_F(MediationLoadingTest, TheWalkPassesOverLoadingAndCoolingUnitsButAlwaysTriesTheLast) {
    Interstitials({{"A", "B", "C"}}, {{"_applovinAdUnitNoFillCooldowns", {"A_60s", "B_60s", "C_60s"}}});
    mediation_->QueueLoad("A", Load::Failure(Load::Kind::NoFill, 0.25));
    Never({"B", "C"});
    auto& provider = Start();
    Run(0.5);
    // The no-fill moved the waterfall on at once.
    EXPECT_EQ(Requested(), (Units{"A", "B"}));

    // A new walk from A within its cooldown skips A and, B being busy, asks C.
    Waterfall(provider)->MoveToFirst();
    provider.LoadInterstitial(Waterfall(provider));
    EXPECT_EQ(Requested(), (Units{"A", "B", "C"}));
    EXPECT_TRUE(Logged("Ad unit A in cooldown from no-fill. Cooldown is 60s. Elapsed time is 0s."));

    // Everything busy or cooling: the walk ends without a request, where it left the waterfall.
    Waterfall(provider)->MoveToFirst();
    provider.LoadInterstitial(Waterfall(provider));
    EXPECT_EQ(Requested().size(), 3u);
}

TEST_F(MediationLoadingTest, ANoFillOnTheLastUnitWrapsAndWaitsTheRetryPause) {
    Interstitials({{"S"}}, {{"_applovinAdUnitNoFillCooldowns", {"S_600s"}}});
    mediation_->QueueLoad("S", Load::Failure(Load::Kind::NoFill, 0.25));
    Never({"S"});
    Start();
    Run(35.0);
    // Asked at 1 s, no fill at 1.25 s, asked again 30 s later although its own cooldown still runs.
    EXPECT_EQ(RequestTimes("S"), (std::vector<double>{1.0, 31.25}));
}

TEST_F(MediationLoadingTest, ANetworkErrorKeepsTheUnitAndAsksItAgainAfterThePause) {
    Interstitials({{"A", "B", "C"}});
    mediation_->QueueLoad("A", Load::Failure(Load::Kind::NoFill, 0.25));
    mediation_->QueueLoad("B", Load::Failure(Load::Kind::NetworkError, 0.25, -1001));
    Never({"B", "C"});
    Start();
    Run(40.0);
    EXPECT_EQ(Requested(), (Units{"A", "B", "B"}));
    EXPECT_EQ(RequestTimes("B"), (std::vector<double>{1.25, 31.5}));
    EXPECT_EQ(LastEvent("ad_load_failed").Find("error")->ToText(),
              std::optional<std::string>("load failed (-1001)"));
}

TEST_F(MediationLoadingTest, AFailureForAUnitTheWaterfallHasLeftStartsNothing) {
    Interstitials({{"A", "B"}}, {{"_applovinAdLoadTimeoutSeconds", 5}});
    mediation_->QueueLoad("A", Load::Failure(Load::Kind::NoFill, 8.0));
    Never({"B"});
    auto& provider = Start();
    Run(9.0);
    EXPECT_EQ(Requested(), (Units{"A", "B"}));
    EXPECT_EQ(Waterfall(provider)->Current(), "B");
    EXPECT_FALSE(provider.Interstitials().loading.contains("A"));
    EXPECT_EQ(LastEvent("ad_load_timeout").Find("timeout_seconds")->ToText(),
              std::optional<std::string>("5"));
}

TEST_F(MediationLoadingTest, TimeOutsAndRetryPausesRunOnGameTime) {
    const struct {
        float timeScale;
        std::vector<double> a, b;  // request times within 120 s
    } cases[] = {
        // B 10 s after A; B times out at 21 s and wraps; after the 30 s pause A and B, unanswered for the
        // time-out and the pause, are dropped from the loading set and the cycle starts again.
        {1.0f, {1.0, 51.0, 101.0}, {11.0, 61.0, 111.0}},
        {0.2f, {1.0}, {51.0}},  // every wait five times as long
        {0.0f, {1.0}, {}},      // the answers keep their real time; the waits stand still
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeScale);
        DestroyManager();
        engine::Time::Reset();
        const std::string a = "a" + std::to_string(index), b = "b" + std::to_string(index++);
        Interstitials({{a, b}}, {{"_applovinAdLoadTimeoutSeconds", 10}});
        Never({a, b});
        engine::Time::setTimeScale(c.timeScale);
        Start();
        Run(119.0);
        EXPECT_EQ(RequestTimes(a), c.a);
        EXPECT_EQ(RequestTimes(b), c.b);
        engine::Time::setTimeScale(1.0f);
    }
    EXPECT_TRUE(Logged("No answer for interstitial ad unit a0 after 50s; it may be asked again."));
}

TEST_F(MediationLoadingTest, TheWaterfallsOfAFormatStartStaggeredInGameTime) {
    const struct {
        float timeScale;
        std::vector<double> times;
    } cases[] = {{1.0f, {1.0, 3.0, 5.0}}, {0.5f, {1.0, 5.0, 9.0}}};
    int index = 0;
    for (const auto& c : cases) {
        DestroyManager();
        engine::Time::Reset();
        const std::string p = "w" + std::to_string(index++);
        Interstitials({{p + "x"}, {p + "y"}, {p + "z"}}, {{"_applovinInterstitialLoadDelaySeconds", 2}});
        Never({p + "x", p + "y", p + "z"});
        engine::Time::setTimeScale(c.timeScale);
        Start();
        Run(10.0);
        EXPECT_EQ(RequestTimes(p + "x"), std::vector<double>{c.times[0]});
        EXPECT_EQ(RequestTimes(p + "y"), std::vector<double>{c.times[1]});
        EXPECT_EQ(RequestTimes(p + "z"), std::vector<double>{c.times[2]});
        engine::Time::setTimeScale(1.0f);
    }
}

TEST_F(MediationLoadingTest, TheAvailabilityRestartNeedsAnEmptyLoadingSetAndDropsUnitsThatNeverAnswered) {
    Interstitials({{"A", "B"}});
    Never({"A", "B"});
    auto& provider = Start();
    EXPECT_EQ(Requested(), Units{"A"});
    Run(60.0);
    AdsAvailability::Refresh();  // A is still being waited for
    EXPECT_EQ(Requested(), Units{"A"});
    Run(60.0);
    AdsAvailability::Refresh();  // 120 s without a time-out: A is dropped and the format starts over
    EXPECT_EQ(Requested(), (Units{"A", "A"}));
    EXPECT_TRUE(Logged("No answer for interstitial ad unit A after 120s; it may be asked again."));
    // Switched off, then on again while a load is outstanding: nothing new.
    AdsAvailability::SetDisableInterstitialAds(true);
    AdsAvailability::SetDisableInterstitialAds(false);
    EXPECT_EQ(Requested().size(), 2u);
    EXPECT_EQ(Waterfall(provider)->Current(), "A");
}

TEST_F(MediationLoadingTest, ABannerNetworkErrorKeepsItsUnitAndANoFillMovesOn) {
    Settings({{"_applovinAndroidBannerAdUnitList", {"b1", "b2"}}});
    mediation_->QueueLoad("b1", Load::Failure(Load::Kind::NetworkError, 0.25));
    mediation_->QueueLoad("b1", Load::Failure(Load::Kind::NoFill, 0.25));
    mediation_->QueueLoad("b2", Load::Fill(0.25));
    auto& manager = Manager();
    auto& provider = Start();
    manager.ShowBanner(BannerPosition::Bottom, BannerSize::Standard);
    for (int i = 0; i < 2; ++i) {
        Run(0.5);
        manager.RefreshBannerVisibility();  // not loaded: made again from the waterfall's current unit
    }
    Run(0.5);
    std::vector<std::string> created;
    for (const auto& line : JournalOf("mediation.create_banner")) {
        created.push_back(line["unit"].get<std::string>());
        EXPECT_EQ(line["position"], 7);
    }
    EXPECT_EQ(created, (Units{"b1", "b1", "b2"}));
    EXPECT_TRUE(manager.IsBannerLoaded());
    EXPECT_TRUE(manager.IsBannerAdBeingDisplayed());
    EXPECT_TRUE(mediation_->BannerShown("b2"));
    EXPECT_EQ(provider.CurrentBannerAdUnit(), "b2");
    EXPECT_EQ(LastEvent("ad_loaded").Find("ad_format")->ToText(), std::optional<std::string>("banner"));
    EXPECT_FALSE(LastEvent("ad_loaded").Contains("load_duration"));
    manager.PauseBanner();
    EXPECT_FALSE(mediation_->BannerShown("b2"));
    EXPECT_FALSE(manager.IsBannerAdBeingDisplayed());
}

}  // namespace
