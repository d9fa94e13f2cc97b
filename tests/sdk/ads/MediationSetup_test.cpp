/*
 * Checks how the mediation provider builds its configuration and when it begins to load. Units,
 * ranks, cooldowns, delays and the time-out come from the settings record, and remote values
 * replace them. What a remote value does depends on its moment: before the SDK is ready it only
 * changes the configuration, afterwards it also replaces the waterfalls and restarts loading,
 * once. The tests write settings, remote values and queued answers first, then start the provider
 * and let simulated time run, since the configuration is read at the start.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "MediationTest.h"
#include "sdk/remoteconfig/RemoteConfigComposition.h"

using namespace Zendrel::Ads;

namespace {

class MediationSetupTest : public MediationTest {
  protected:
    // Copies the units of each waterfall, in order, into plain vectors, so that a whole format can
    // be compared with one expected value. The copy does not follow later changes, so it is taken
    // anew for each check.
    std::vector<Units> Waterfalls(const Provider::Format& format) const {
        std::vector<Units> out;
        for (const auto& waterfall : format.waterfalls.Waterfalls())
            out.emplace_back(waterfall->begin(), waterfall->end());
        return out;
    }
};

TEST_F(MediationSetupTest, StartingLoadsEveryWaterfallAtTheStaggerAndReportsTheLoads) {
    Settings({{"_applovinAndroidInterstitialParallelGroups", Groups({{"i-a1", "i-a2"}, {"i-b1"}})},
              {"_applovinAndroidRewardedParallelGroups", Groups({{"r-a1"}, {"r-b1", "r-b2"}})},
              {"_applovinAndroidInterstitialPriorityOrder", {"i-b1", " ", "i-a1", "i-b1", "gone"}},
              {"_applovinInterstitialLoadDelaySeconds", 2},
              {"_applovinRewardedLoadDelaySeconds", 1}});
    // Only the first unit of each waterfall gets an answer queued. A fill ends the walk, so i-a2
    // and r-b2 are never requested.
    for (const char* unit : {"i-a1", "i-b1", "r-a1", "r-b1"})
        mediation_->QueueLoad(unit, Load::Fill(0.5));
    auto& manager = Manager();
    // With false, Start() returns before the SDK is ready: the initialize call is in the journal,
    // but the manager does not count as initialised yet.
    auto& provider = Start(false);
    EXPECT_EQ(JournalOf("mediation.initialize").size(), 1u);
    EXPECT_FALSE(manager.IsInitialized());
    // Ranks count distinct ids from 0; blank entries and ids of no waterfall take none.
    EXPECT_EQ(provider.Interstitials().priority, (std::map<std::string, int>{{"i-b1", 0}, {"i-a1", 1}}));
    Run(4.0);
    EXPECT_TRUE(manager.IsInitialized());
    // The SDK is ready at 1 s and the first waterfall of each format is asked then. The next one
    // follows after the format's own delay: 1 + 2 = 3 s for i-b1 and 1 + 1 = 2 s for r-b1. The
    // formats do not wait for each other, hence the mixed order below.
    EXPECT_EQ(RequestTimes("i-a1"), std::vector<double>{1.0});
    EXPECT_EQ(RequestTimes("i-b1"), std::vector<double>{3.0});
    EXPECT_EQ(RequestTimes("r-a1"), std::vector<double>{1.0});
    EXPECT_EQ(RequestTimes("r-b1"), std::vector<double>{2.0});
    EXPECT_EQ(Requested(), (Units{"i-a1", "r-a1", "r-b1", "i-b1"}));
    std::vector<std::string> events;
    for (const auto& event : Events()) {
        if (event == "ad_requested" || event == "ad_loaded") events.push_back(event);
    }
    // Four requests and four fills. The last load is i-b1, asked at 3 s and filled at 3.5 s, which
    // gives the load_duration of 0.5 below.
    EXPECT_EQ(events.size(), 8u);
    const auto loaded = LastEvent("ad_loaded");
    EXPECT_EQ(loaded.Find("provider")->ToText(), std::optional<std::string>("AppLovinMAX"));
    EXPECT_EQ(loaded.Find("load_duration")->ToText(), std::optional<std::string>("0.5"));
    // Compares the whole parameter set, so a parameter added to ad_requested breaks this check
    // too.
    EXPECT_EQ(LastEvent("ad_requested"),
              (Zendrel::Analytics::AnalyticsParameters{
                  {"provider", "AppLovinMAX"}, {"ad_format", "interstitial"}, {"ad_unit", "i-b1"}}));
    EXPECT_TRUE(manager.InterstitialAdAvailable());
    EXPECT_TRUE(manager.RewardedAdAvailable());
}

TEST_F(MediationSetupTest, WithoutASettingsRecordTheProviderSaysSoAndNothingStarts) {
    // Without a record the manager would pick the dummy provider; this one is made by hand.
    AdsManager::SetProviderFactoryForTests(
        [](engine::GameObject& object, const auto&) -> Providers::AAdProvider& {
            return object.AddComponent<Provider>();
        });
    auto& manager = Manager();
    // Three seconds are well past the 1 s at which the SDK is ready in the test above, so the
    // absence of an initialize call is not a matter of waiting too briefly.
    Run(3.0);
    EXPECT_FALSE(manager.IsInitialized());
    EXPECT_TRUE(JournalOf("mediation.initialize").empty());
    EXPECT_TRUE(
        log_->Contains(engine::LogLevel::Error,
                       "Error: AdsSettings does not exist! Go to Project Settings -> Zendrel -> Ads and set "
                       "Android and iOS keys."));
}

TEST_F(MediationSetupTest, RemoteValuesBeforeTheSdkIsReadyOnlyReplaceTheConfiguration) {
    Settings({{"_applovinAndroidInterstitialAdUnitList", {"s-1", "s-2"}},
              {"_applovinAndroidRewardedAdUnitList", {"s-r"}},
              {"_applovinAndroidInterstitialPriorityOrder", {"s-2"}},
              {"_applovinAdLoadTimeoutSeconds", 50},
              {"_applovinAdUnitNoFillCooldowns", {"s-1_10s"}}});
    Remote("applovin_parallel_interstitial_ad_unit_list", R"([["p-1", "p-2"], ["  "], ["p-3"]])");
    Remote("applovin_rewarded_ad_unit_list", "q-1, q-2");
    Remote("applovin_interstitial_priority_list", "");
    Remote("applovin_ad_unit_cooldowns_after_no_fill", "p-1_30s;p-3_5m");
    Remote("app_lovin_ad_load_timeout_seconds", "soon");
    Remote("applovin_parallel_rewarded_load_delay", "1.5s");
    Remote("applovin_banner_ad_unit_list", "rb-1");
    Remote("applovin_enable_extra_parameters_pisw", true);
    auto& provider = Start(false);
    // The remote groups take the place of the settings' units altogether. The group that holds
    // only a blank entry is dropped and does not become an empty waterfall.
    EXPECT_EQ(Waterfalls(provider.Interstitials()), (std::vector<Units>{{"p-1", "p-2"}, {"p-3"}}));
    EXPECT_EQ(Waterfalls(provider.RewardedAds()), (std::vector<Units>{{"q-1", "q-2"}}));
    EXPECT_TRUE(provider.Interstitials().priority.empty());  // present though empty: the ranks go
    // The remote cooldowns replace the settings' list as a whole, so s-1 is gone. "p-1_30s" gives
    // 30 seconds; "p-3_5m" is not accepted and is left out without spoiling the entry before it.
    EXPECT_EQ(provider.NoFillCooldowns(), (std::map<std::string, double>{{"p-1", 30.0}}));
    // The settings' 50 seconds do not come back as a fallback.
    EXPECT_EQ(provider.AdLoadTimeoutSeconds(), 0.0);  // a text that does not parse: no time-out
    EXPECT_EQ(provider.RewardedAds().parallelLoadDelay, 1.5);
    EXPECT_EQ(Units(provider.BannerWaterfall().begin(), provider.BannerWaterfall().end()), Units{"rb-1"});
    EXPECT_TRUE(Requested().empty());  // nothing loads before the SDK is ready
    // Checked before any time has run: the extra parameter reaches the SDK ahead of its being
    // ready.
    EXPECT_EQ(JournalOf("mediation.set_extra_parameter").at(0)["key"], "pisw");
    Run(1.0);
    // At 1 s the SDK is ready and the first unit of each remote waterfall is asked; no unit of the
    // settings record is.
    EXPECT_EQ(Requested(), (Units{"p-1", "p-3", "q-1"}));
}

TEST_F(MediationSetupTest, RemoteListsThatAreNotListsOfListsCountAsAbsent) {
    const struct {
        const char* text;
        std::vector<Units> waterfalls;
        bool warned;
    } cases[] = {
        {R"([["a", "b"], ["c"]])", {{"a", "b"}, {"c"}}, false},
        {R"(["a", "b"])", {{"plain"}}, true},
        {R"({"a": ["b"]})", {{"plain"}}, true},
        {R"([["a", 2]])", {{"plain"}}, true},
        {"not json", {{"plain"}}, true},
        {"[]", {{"plain"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case needs a new provider to read the values again, and an empty log, or the
        // warning of an earlier case would count for this one.
        DestroyManager();
        log_->Clear();
        Settings({{"_applovinAndroidInterstitialAdUnitList", {"settings"}}});
        Remote("applovin_parallel_interstitial_ad_unit_list", c.text);
        Remote("applovin_interstitial_ad_unit_list", "plain");
        auto& provider = Start(false);
        EXPECT_EQ(Waterfalls(provider.Interstitials()), c.waterfalls);
        EXPECT_EQ(Logged("is not a list of lists of ad units; it counts as absent."), c.warned);
    }
}

TEST_F(MediationSetupTest, RemoteValuesAfterTheSdkIsReadyReplaceTheWaterfallsAndRestartLoading) {
    // The remote stack as the program has it, its bootstrap gate still closed.
    services::SimRemoteConfigService::Script script;
    script.serverValues = {{"applovin_interstitial_ad_unit_list", "new-1,new-2"}};
    remote_ = services::SimRemoteConfigService::Create(script, dir_);
    services::Services::SetRemoteConfig(remote_);
    Zendrel::RemoteConfig::RemoteConfigManager::ResetInstanceForTests();
    Zendrel::RemoteConfig::RemoteConfigComposition::SetRemoteProviderFactory({});

    Settings({{"_applovinAndroidInterstitialAdUnitList", {"old-1", "old-2"}},
              {"_applovinAdLoadTimeoutSeconds", 4}});
    // The fill takes 6 s and the time-out is 4 s, so both would fall due for old-1 within the 8 s
    // that run after the swap.
    mediation_->QueueLoad("old-1", Load::Fill(6.0));
    auto& manager = Manager();
    auto& provider = Start();
    // Loading has begun from the settings while the remote values are still held back by the gate,
    // which puts their arrival after the SDK is ready.
    EXPECT_EQ(Requested(), Units{"old-1"});
    int loaded = 0;
    manager.OnInterstitialAdLoadedEvent += [&] { ++loaded; };

    OpenGate();
    ASSERT_TRUE(
        RunUntil([] { return Zendrel::RemoteConfig::RemoteConfigManager::Instance().IsInitialized(); }, 5.0));
    EXPECT_EQ(Waterfalls(provider.Interstitials()), (std::vector<Units>{{"new-1", "new-2"}}));
    // The old unit's wait and time-out are dropped, and the new waterfall is asked at once.
    EXPECT_EQ(Requested(), (Units{"old-1", "new-1"}));
    // The one entry left is new-1. Had old-1 stayed in the set, its outstanding load would still
    // count as loading although no waterfall holds it any more.
    EXPECT_EQ(provider.Interstitials().loading.size(), 1u);
    Run(8.0);
    // The old unit's late fill belongs to no waterfall: no loaded event, and no time-out for it.
    EXPECT_EQ(loaded, 0);
    // Time-outs of other units are allowed, as new-1 is under the same limit; only old-1 must not
    // have one.
    for (const auto& [name, parameters] : recorder_->events) {
        if (name == "ad_load_timeout") {
            EXPECT_NE(parameters.Find("ad_unit")->ToText(), "old-1");
        }
    }
    // It runs once: a later activation changes nothing.
    script.serverValues = {{"applovin_interstitial_ad_unit_list", "newer"}};
    remote_->SetServerValues(script.serverValues);
    // The fetch is not awaited here; the two seconds that follow give it time to finish before the
    // waterfalls are compared again.
    Zendrel::Core::TaskExtensions::Forget(
        Zendrel::RemoteConfig::RemoteConfigManager::Instance().FetchAndActivateAsync());
    Run(2.0);
    EXPECT_EQ(Waterfalls(provider.Interstitials()), (std::vector<Units>{{"new-1", "new-2"}}));
}

}  // namespace
