/*
 * Checks how the mediation provider picks a ready ad unit and what the ads manager does before,
 * during and after a show. The first two tests load units straight through the simulated SDK and
 * ask the provider itself. The others go through the manager: they write the settings and queue
 * the SDK's answers before Start(), so that the first requests already meet them, and then let
 * game time pass in quarter-second frames. Results are read from the manager's events, the tracked
 * ad events and the SDK's journal, so handlers are attached only once the loads that should not
 * count are over.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "MediationTest.h"

using namespace Zendrel::Ads;

namespace {

using MediationShowTest = MediationTest;

TEST_F(MediationShowTest, BestReadyUnitAsATable) {
    Settings({});
    auto& provider = Start();
    // The tolerance works in one direction only. In the first case p leads by 0.0000005, which
    // counts as a tie, so q wins with rank 0 against 1. In the second case the same tiny lead
    // belongs to the later q, and it wins although its rank is worse. The order of the waterfalls
    // is therefore part of each case, and swapping two of them can change the answer.
    const struct Case {
        const char* name;
        std::vector<Units> waterfalls;
        std::map<std::string, double> revenue;
        std::map<std::string, int> priority;
        Units ready;
        std::optional<std::string> best;
    } cases[] = {
        {"within the tolerance the smaller rank wins",
         {{"p"}, {"q"}},
         {{"p", 0.5000005}, {"q", 0.5}},
         {{"p", 1}, {"q", 0}},
         {"p", "q"},
         "q"},
        {"a later greater revenue always wins",
         {{"p"}, {"q"}},
         {{"p", 0.5}, {"q", 0.5000005}},
         {{"p", 0}, {"q", 1}},
         {"p", "q"},
         "q"},
        {"an earlier revenue greater beyond the tolerance",
         {{"p"}, {"q"}},
         {{"p", 0.6}, {"q", 0.5}},
         {{"q", 0}},
         {"p", "q"},
         "p"},
        {"a revenue of 0 beats none", {{"p"}, {"q"}}, {{"q", 0.0}}, {{"p", 0}}, {"p", "q"}, "q"},
        {"without revenues the smaller rank", {{"p"}, {"q"}}, {}, {{"q", 0}, {"p", 1}}, {"p", "q"}, "q"},
        {"a unit without rank ranks last", {{"p"}, {"q"}}, {}, {{"q", 5}}, {"p", "q"}, "q"},
        {"without revenues or ranks the first", {{"p"}, {"q"}}, {}, {}, {"p", "q"}, "p"},
        {"only ready candidates count", {{"p"}, {"q"}}, {{"p", 9.0}}, {}, {"q"}, "q"},
        {"no current unit ready: the first ready unit of all",
         {{"p", "p2"}, {"q", "q2"}},
         {},
         {},
         {"q2", "p2"},
         "p2"},
        {"nothing ready", {{"p"}, {"q"}}, {{"p", 1.0}}, {}, {}, std::nullopt},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Ids of their own for each case: the simulated SDK remembers what is ready.
        const std::string prefix = "c" + std::to_string(index++) + "-";
        // A new format for each case starts its waterfalls at their first units, so the candidates
        // are the first id of each group. That is why p2 and q2 are reached only when neither p
        // nor q is ready.
        Provider::Format format{"interstitial"};
        std::vector<Units> groups;
        for (const auto& group : c.waterfalls) {
            Units ids;
            for (const auto& id : group)
                ids.push_back(prefix + id);
            groups.push_back(ids);
        }
        format.waterfalls.Set(groups);
        // A unit missing from the map has no revenue at all, which is not the same as 0: one case
        // relies on q with 0.0 beating p with none, even though p has a rank.
        for (const auto& [id, revenue] : c.revenue)
            format.revenue[prefix + id] = revenue;
        for (const auto& [id, rank] : c.priority)
            format.priority[prefix + id] = rank;
        Units ready;
        for (const auto& id : c.ready)
            ready.push_back(prefix + id);
        // The ready ids are loaded as interstitials, matching the format asked about below. Their
        // fills take 0 s but arrive with the next frame, so one frame has to run before the
        // question.
        MakeReady(ready);
        Run(0.25);
        const auto best = provider.BestReadyAdUnit(format);
        EXPECT_EQ(best, c.best ? std::optional<std::string>(prefix + *c.best) : std::nullopt);
    }
}

TEST_F(MediationShowTest, SortingByRevenueThenRankKeepsTiesInOrderAndMovesToTheFirstReadyUnit) {
    Settings({});
    auto& provider = Start();
    MakeReady({"s-a", "s-d"});
    Run(0.25);
    Provider::Format format{"interstitial"};
    format.revenue = {{"s-a", 0.1}, {"s-c", 0.3}, {"s-e", 0.1}};
    format.priority = {{"s-b", 1}, {"s-d", 0}, {"s-e", 0}};
    // Worked order: s-c leads with 0.3, then s-e and s-a share 0.1 and rank 0 puts s-e ahead of
    // the unranked s-a. The units without revenue follow by rank: s-d with 0, s-b with 1, and s-f
    // with none.
    Internal::AdUnitWaterfall waterfall({"s-a", "s-b", "s-c", "s-d", "s-e", "s-f"});
    provider.SortByRevenue(format, waterfall);
    EXPECT_EQ(Units(waterfall.begin(), waterfall.end()), (Units{"s-c", "s-e", "s-a", "s-d", "s-b", "s-f"}));
    // The position follows readiness in the sorted order: s-c and s-e are skipped because they
    // were never loaded, and s-a comes before the other ready unit, s-d.
    EXPECT_EQ(waterfall.Current(), "s-a");
    Internal::AdUnitWaterfall noneReady({"s-x", "s-y"});
    // Moves to index 1 first, so that the 0 expected below proves a reset and not just an
    // untouched position.
    noneReady.MoveNext();
    provider.SortByRevenue(format, noneReady);
    EXPECT_EQ(noneReady.CurrentIndex(), 0u);
}

TEST_F(MediationShowTest, ARewardedVideoPlaysPaysAndReloadsItsWaterfallFromTheTop) {
    Settings({{"_applovinAndroidRewardedAdUnitList", {"r1", "r2"}}});
    // r1 fails after 0.5 s, which sends the load on to r2. Afterwards r2 has a revenue of 0.02 and
    // r1 has none, so sorting puts r2 first. The better second answer for r1 would come into play
    // only if the close asked for r1 again.
    mediation_->QueueLoad("r1", Load::Failure(Load::Kind::NoFill, 0.5));
    mediation_->QueueLoad("r1", Load::Fill(0.5, 0.03));
    mediation_->QueueLoad("r2", Load::Fill(0.5, 0.02));
    Show show;
    show.watchSeconds = 3.0;
    mediation_->QueueShow("r2", show);
    auto& manager = Manager();
    Start();
    ASSERT_TRUE(RunUntil([&] { return manager.RewardedAdAvailable(); }, 5.0));
    EXPECT_EQ(Requested(), (Units{"r1", "r2"}));
    const auto loaded = LastEvent("ad_loaded");
    EXPECT_EQ(loaded.Find("ad_unit")->ToText(), std::optional<std::string>("r2"));
    // The duration covers r2's own request only; counted from the first request to r1 it would be
    // 1 s.
    EXPECT_EQ(loaded.Find("load_duration")->ToText(), std::optional<std::string>("0.5"));

    // Both callbacks write to one list, which shows their order: the closed event is raised before
    // the reward is paid.
    std::vector<std::string> order;
    manager.OnRewardedAdClosedEvent += [&] { order.push_back("closed"); };
    ASSERT_TRUE(manager.ShowRewardedAd([&] { order.push_back("paid"); }, "resurrect"));
    Run(0.5);
    EXPECT_TRUE(manager.IsRewardedAdBeingDisplayed());
    EXPECT_EQ(JournalOf("mediation.show")[0]["placement"], "resurrect");
    EXPECT_EQ(JournalOf("mediation.show")[0]["unit"], "r2");
    // Together with the half second already run, this passes the 3 s watch time, so the show has
    // closed by the next check.
    Run(3.0);
    EXPECT_EQ(order, (Units{"closed", "paid"}));
    // The load sorted the waterfall by revenue; the close sends it back to its first unit, now r2.
    Run(1.0);
    EXPECT_EQ(Requested(), (Units{"r1", "r2", "r2"}));

    // The paid impression with its revenue as reported.
    ASSERT_EQ(recorder_->impressions.size(), 1u);
    const auto& impression = recorder_->impressions[0];
    EXPECT_EQ(impression.AdPlatform, "AppLovinMAX");
    EXPECT_EQ(impression.AdNetwork, "SimNetwork");
    EXPECT_EQ(impression.AdType, "REWARDED");
    EXPECT_EQ(impression.Country, "US");
    EXPECT_EQ(impression.Placement, "resurrect");
    EXPECT_EQ(impression.AdUnitId, "r2");
    EXPECT_EQ(impression.Precision, "exact");
    EXPECT_EQ(impression.Revenue, 0.02);
    EXPECT_EQ(impression.Currency, "USD");
}

TEST_F(MediationShowTest, AShowWithNoReadyUnitEndsAsAFailedShow) {
    Settings(
        {{"_applovinAndroidInterstitialAdUnitList", {"i1"}}, {"_applovinAndroidRewardedAdUnitList", {"r1"}}});
    mediation_->QueueLoad("r1", Load::Fill(0.25));
    // The interstitial request stays open for the whole test, so that format has no ready unit
    // while r1 is filled.
    mediation_->QueueLoad("i1", Load::Failure(Load::Kind::Never));
    auto& manager = Manager();
    Start();
    ASSERT_TRUE(RunUntil([&] { return manager.RewardedAdAvailable(); }, 3.0));
    std::vector<std::string> seen;
    manager.OnRewardedAdShowFailedEvent += [&] { seen.push_back("failed"); };
    bool paid = false;
    // The caller is told that a video started; the failure then undoes its request.
    ASSERT_TRUE(manager.ShowRewardedAd([&] { paid = true; }, "Free_Booster", true));
    // No frame has run since the call, so the failure was raised inside ShowRewardedAd, before it
    // returned true.
    EXPECT_EQ(seen, Units{"failed"});
    EXPECT_FALSE(paid);
    const auto failed = LastEvent("ad_show_failed");
    EXPECT_EQ(failed.Find("error")->ToText(), std::optional<std::string>("no ready ad unit"));
    // With the last argument true the show went to the interstitial format even though r1 was
    // ready, and it used the placement "Fallback" instead of the caller's. The SDK was never asked
    // to show anything.
    EXPECT_EQ(failed.Find("ad_format")->ToText(), std::optional<std::string>("interstitial"));
    EXPECT_EQ(failed.Find("placement")->ToText(), std::optional<std::string>("Fallback"));
    EXPECT_TRUE(JournalOf("mediation.show").empty());
}

TEST_F(MediationShowTest, ARememberedUnitThatExpiredEndsAsADisplayFailureAndTheNextUnitLoads) {
    Settings({{"_applovinAndroidInterstitialAdUnitList", {"i1", "i2"}}});
    Load expiring = Load::Fill(0.25);
    expiring.expiresAfterSeconds = 5.0;
    mediation_->QueueLoad("i1", expiring);
    // i2 never answers, so the list of requests ends with it and the final check stays exact.
    mediation_->QueueLoad("i2", Load::Failure(Load::Kind::Never));
    auto& manager = Manager();
    Start();
    ASSERT_TRUE(RunUntil([&] { return manager.InterstitialAdAvailable(); }, 3.0));
    // Passes the 5 s after which the fill of i1 expires.
    Run(6.0);
    EXPECT_TRUE(manager.InterstitialAdAvailable());  // the remembered unit is not asked again
    int failed = 0;
    manager.OnInterstitialAdShowFailedEvent += [&] { ++failed; };
    // The show is accepted on the strength of the remembered unit; that the ad is gone comes out
    // only as a display failure.
    ASSERT_TRUE(manager.ShowInterstitialAd("Game_Over"));
    Run(0.5);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(LastEvent("ad_show_failed").Find("error")->ToText(),
              std::optional<std::string>("ad not ready"));
    EXPECT_EQ(Requested(), (Units{"i1", "i2"}));
}

TEST_F(MediationShowTest, AfterAFallbackTheReloadIsReportedAsRewarded) {
    Settings(
        {{"_applovinAndroidInterstitialAdUnitList", {"i1"}}, {"_applovinAndroidRewardedAdUnitList", {"r1"}}});
    mediation_->QueueLoad("r1", Load::Failure(Load::Kind::Never));
    mediation_->QueueLoad("i1", Load::Fill(0.25));
    Show show;
    show.watchSeconds = 2.0;
    mediation_->QueueShow("i1", show);
    auto& manager = Manager();
    Start();
    ASSERT_TRUE(RunUntil([&] { return manager.InterstitialAdAvailable(); }, 3.0));
    // The counters start after the first interstitial load, so they see only the reload that
    // follows the show.
    int rewardedLoaded = 0, interstitialLoaded = 0;
    manager.OnRewardedAdLoadedEvent += [&] { ++rewardedLoaded; };
    manager.OnInterstitialAdLoadedEvent += [&] { ++interstitialLoaded; };
    bool paid = false;
    ASSERT_TRUE(manager.ShowRewardedAd([&] { paid = true; }, "resurrect"));
    Run(3.0);
    EXPECT_TRUE(paid);
    // The show counts as a rewarded impression although an interstitial unit was played.
    EXPECT_EQ(manager.SaveData().RewardedImpressions(), 1);
    EXPECT_EQ(rewardedLoaded, 1);
    EXPECT_EQ(interstitialLoaded, 0);
    // The manager's event follows what the caller asked for, while the tracked event names the
    // format that was really loaded.
    EXPECT_EQ(LastEvent("ad_loaded").Find("ad_format")->ToText(), std::optional<std::string>("interstitial"));
}

}  // namespace
