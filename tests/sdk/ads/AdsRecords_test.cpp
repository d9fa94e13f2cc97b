/*
 * Checks the ad code's records and switches: the static availability switches, the settings file,
 * the impression counters on disk, the analytics parameters of an ad, and the fallback mode that
 * reports interstitials as rewarded ads. The tests write a small file or remote value through the
 * fixture, run the real classes, then compare exact texts, lists and counts. Where a manager is
 * needed, it is made on the first call of Manager(), which also fills provider_; settings that
 * steer its creation therefore come before that call. The order of steps inside a test matters,
 * because later expectations count on what earlier steps left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "AdsTest.h"
#include "engine/storage/AtomicFile.h"
#include "sdk/ads/AdInfo.h"
#include "sdk/ads/AdInfoExtensions.h"
#include "sdk/ads/AdsSaveDataController.h"
#include "sdk/ads/AdsSettings.h"

using namespace Zendrel::Ads;
using Zendrel::Analytics::AnalyticsParameters;
using Zendrel::Analytics::AnalyticsValue;

namespace {

using AdsRecordsTest = AdsTest;

// Follows one counter through the whole test: setting true gives 1, setting true again leaves 1,
// and setting false gives 2. The switch and the remote key are two sources for the same query:
// with the switch left at false, the remote value decides.
TEST_F(AdsRecordsTest, SwitchesRaiseChangedOnceForEachNewValueAndFallBackToTheRemoteKeys) {
    int changed = 0;
    // The subscriber refers to a local variable, so it may not outlive this test body; the reset
    // near the end drops it while the variable still exists.
    AdsAvailability::AddChanged([&] { ++changed; });
    AdsAvailability::SetDisableBannerAds(true);
    AdsAvailability::SetDisableBannerAds(true);
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(AdsAvailability::BannerAdsDisabled());
    AdsAvailability::SetDisableBannerAds(false);
    EXPECT_EQ(changed, 2);

    EXPECT_FALSE(AdsAvailability::RewardedAdsDisabled());
    Remote("disable_rewarded_ads", true);
    EXPECT_TRUE(AdsAvailability::RewardedAdsDisabled());
    EXPECT_FALSE(AdsAvailability::RewardedAdsEnabled());
    // A remote value of the wrong type counts as not disabled, so a bad configuration entry leaves
    // rewarded ads on.
    Remote("disable_rewarded_ads", "not a bool");
    EXPECT_FALSE(AdsAvailability::RewardedAdsDisabled());
    EXPECT_EQ(changed, 2);  // a remote value is seen by every query but raises nothing

    // The provider hears changes only once it is initialised.
    initializeProviderAtOnce_ = false;
    // The scripted provider copies the flag while the manager is being made, so the flag has to be
    // cleared before this call.
    Manager();
    AdsAvailability::Refresh();
    // The refresh went by while the provider was not yet initialised, so its list holds nothing
    // but the call that started it.
    EXPECT_EQ(provider_->TakeCalls(), std::vector<std::string>{"initialize"});
    provider_->BecomeInitialized();
    AdsAvailability::SetDisableInterstitialAds(true);
    auto calls = provider_->TakeCalls();
    // The first digit stands for interstitials and the second for rewarded ads, so 01 means
    // interstitials off and rewarded on. The test searches the list instead of comparing it whole,
    // since becoming initialised may add calls of its own.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "availability 01"), calls.end());

    // At registration the switches go back to false and every subscriber is dropped.
    AdsAvailability::ResetStaticFields();
    EXPECT_FALSE(AdsAvailability::DisableInterstitialAds());
    AdsAvailability::SetDisableInterstitialAds(true);
    // The total is the 2 checked earlier plus two more raised since then. The switch set just
    // above adds none, because its subscriber is gone.
    EXPECT_EQ(changed, 4);
}

// Each ad unit kind has a list and an older single field. Loading appends a single value to the
// end of its list and empties the field, so the list's own order and first entry survive: a, b
// plus old gives a, b, old.
TEST_F(AdsRecordsTest, OlderSingleUnitFieldsFoldIntoTheirLists) {
    WriteSettings(R"({
        "_mobileProvider": "ApplovinMax",
        "_applovinAndroidInterstitialAdUnitList": ["a", "b"],
        "_applovinAndroidInterstitialAdUnit": "old",
        "_applovinAndroidRewardedAdUnit": "   ",
        "_applovinIosBannerAdUnit": "ios-banner"
    })");
    auto settings = AdsSettings::TryLoad();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->MobileProvider(), AdProvider::ApplovinMax);
    EXPECT_EQ(settings->ApplovinAndroidInterstitialAdUnitList(), (std::vector<std::string>{"a", "b", "old"}));
    // The emptied field is what makes folding repeatable: with nothing left in it, a second pass
    // has nothing to append.
    EXPECT_EQ(settings->_applovinAndroidInterstitialAdUnit, "");
    EXPECT_EQ(settings->ApplovinAndroidInterstitialAdUnit(), "a");
    // A unit of blanks only is not carried over, so the list stays empty and the single getter has
    // no value to give.
    EXPECT_TRUE(settings->ApplovinAndroidRewardedAdUnitList().empty());
    EXPECT_EQ(settings->ApplovinAndroidRewardedAdUnit(), std::nullopt);
    EXPECT_EQ(settings->ApplovinIosBannerAdUnitList(), std::vector<std::string>{"ios-banner"});
    // Folding twice changes nothing more.
    settings->OnEnable();
    EXPECT_EQ(settings->ApplovinAndroidInterstitialAdUnitList().size(), 3u);

    std::filesystem::remove(dir_ / "settings" / "AdsSettings.json");
    // No settings file gives no settings object, so callers have to test the result before using
    // it.
    EXPECT_FALSE(AdsSettings::TryLoad());
    // Empty and blank units are dropped, and the rest keep their order.
    EXPECT_EQ(ParallelAdUnitGroup({"x", "", " ", "y"}).ValidAdUnits(), (std::vector<std::string>{"x", "y"}));
}

// Each row is a file text, the two counters expected from it, and whether reading logs an
// exception. Absent or negative counters read as 0 without a log entry, and unknown keys are
// ignored. Text that does not parse, or a counter of the wrong type, logs once and gives 0 for
// both.
TEST_F(AdsRecordsTest, TheCounterFileReadsMissingPartialNullNegativeAndTornTexts) {
    const struct {
        const char* text;  // null: no file
        int interstitials, rewarded;
        bool logged;
    } cases[] = {
        {nullptr, 0, 0, false},
        {R"({"RewardedImpressions":4})", 0, 4, false},
        {"null", 0, 0, false},
        {R"({"InterstitialImpressions":-5,"RewardedImpressions":7,"Other":1})", 0, 7, false},
        {R"({"InterstitialImpressions":3,"Rewarded)", 0, 0, true},
        {R"({"InterstitialImpressions":"3"})", 0, 0, true},
        {R"({"InterstitialImpressions":2147483647})", std::numeric_limits<int32_t>::max(), 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "no file");
        // Clears away the file flushed by the row before; removing a file that does not exist is
        // no error, which the first row relies on.
        std::filesystem::remove(AdsSaveDataController::SaveFilePath());
        if (c.text) WriteFile(AdsSaveDataController::FileName, c.text);
        // Emptied for each row, so that the exception count below belongs to this row alone.
        log_->Clear();
        AdsSaveDataController counters;
        EXPECT_EQ(counters.InterstitialImpressions(), c.interstitials);
        EXPECT_EQ(counters.RewardedImpressions(), c.rewarded);
        EXPECT_EQ(log_->Count(engine::LogLevel::Exception), c.logged ? 1u : 0u);
        // Counting saturates; a flush writes the whole record on one line.
        counters.IncrementInterstitialImpressions();
        counters.Flush();
        // The largest value is kept apart because adding 1 to it would overflow a signed integer
        // in the test itself. Other rows go up by one from the value read, not from the text: -5
        // reads as 0 and is written as 1.
        const int32_t written =
            c.interstitials == std::numeric_limits<int32_t>::max() ? c.interstitials : c.interstitials + 1;
        // The last row shows that a saturated count is still written: the expected text has
        // RewardedImpressions, which that row's file did not contain.
        EXPECT_EQ(ReadFile(AdsSaveDataController::FileName),
                  R"({"InterstitialImpressions":)" + std::to_string(written) + R"(,"RewardedImpressions":)" +
                      std::to_string(c.rewarded) + "}");
    }
}

// Changes are held in memory until a flush succeeds, and IsDirty tells whether something still
// waits to be written.
TEST_F(AdsRecordsTest, AFailedWriteKeepsCountingAndTriesAgainAtTheNextFlush) {
    AdsSaveDataController counters;
    counters.Flush();
    EXPECT_FALSE(std::filesystem::exists(AdsSaveDataController::SaveFilePath()));  // nothing changed
    counters.IncrementRewardedImpressions();
    // The fault hits one write only: the second flush below succeeds although nothing here takes
    // the fault away.
    engine::AtomicFile::SetFaultForTests(engine::AtomicFile::Fault::DuringTempWrite);
    counters.Flush();
    EXPECT_TRUE(counters.IsDirty());
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "[Ads] AdsSaveData.json not written"));
    // A write cut short leaves the old file (here none) untouched, never a torn one.
    EXPECT_FALSE(std::filesystem::exists(AdsSaveDataController::SaveFilePath()));
    counters.IncrementRewardedImpressions();
    counters.Flush();
    EXPECT_FALSE(counters.IsDirty());
    // A fresh object reads the file, so 2 proves that the increment from before the failed write
    // was kept and saved along with the later one.
    EXPECT_EQ(AdsSaveDataController().RewardedImpressions(), 2);
}

// The names are compared as an ordered list, so both the set of parameters and their order are
// fixed. Fields that were not filled in still send their key, with an absent value, whereas
// load_duration is left out altogether unless it is above zero.
TEST_F(AdsRecordsTest, AdInfoParameters) {
    const std::vector<std::string> keys{"provider", "ad_format", "network_name",      "creative_id",
                                        "ad_unit",  "revenue",   "revenue_precision", "placement"};
    const struct {
        std::optional<double> loadDuration;
        bool sent;
    } durations[] = {{std::nullopt, false}, {0.0, false}, {-1.0, false}, {1.5, true}};
    for (const auto& d : durations) {
        AdInfo info("AppLovinMAX", "rewarded");
        info.LoadDuration = d.loadDuration;
        const auto parameters = info.GetAnalyticsParams();
        std::vector<std::string> names;
        for (const auto& [key, value] : *parameters)
            names.push_back(key);
        auto expected = keys;
        if (d.sent) expected.push_back("load_duration");
        EXPECT_EQ(names, expected);
        EXPECT_TRUE(parameters->Find("revenue")->IsAbsent());
    }
    services::MediationAdInfo ad{"unit-1", "REWARDED", "SimBid", "c-9", "resurrect", "exact", 0.0421};
    // The format comes from the argument, so the ad's own REWARDED is not used, and the provider
    // name is supplied by the conversion itself. The load duration is passed in because the
    // mediation record has no field for it.
    const auto info = AdInfoExtensions::ToAdInfo(ad, "rewarded", 2.5);
    EXPECT_EQ(*info.GetAnalyticsParams(), (AnalyticsParameters{{"provider", "AppLovinMAX"},
                                                               {"ad_format", "rewarded"},
                                                               {"network_name", "SimBid"},
                                                               {"creative_id", "c-9"},
                                                               {"ad_unit", "unit-1"},
                                                               {"revenue", 0.0421},
                                                               {"revenue_precision", "exact"},
                                                               {"placement", "resurrect"},
                                                               {"load_duration", 2.5}}));
}

// The logging calls are static and need no manager, so none is made here. A duration already in
// the record wins over the one passed as argument: first 3 is sent, then 1 once the record holds
// it.
TEST_F(AdsRecordsTest, AdEventsCarryTheAdsParameters) {
    AdInfo info("AppLovinMAX", "interstitial");
    info.AdUnit = "u";
    AdsManager::LogAdLoadedToAnalytics(info, 3.0);
    info.LoadDuration = 1.0;
    AdsManager::LogAdLoadedToAnalytics(info, 3.0);
    AdsManager::LogAdShowFailedToAnalytics(info, "");
    AdsManager::LogAdShowFailedToAnalytics(info, "no fill");
    AdsManager::LogAdLoadTimeoutToAnalytics("AppLovinMAX", "rewarded", "u", 10);
    AdsManager::LogAdErrorToAnalytics("p", "t", "e", "u");
    // Six calls give five events: two loads, two failed shows and one timeout. The ad error call
    // adds none, which is why the timeout is the last entry.
    ASSERT_EQ(recorder_->events.size(), 5u);
    EXPECT_EQ(recorder_->events[0].second.Find("load_duration")->ToText(), std::optional<std::string>("3"));
    EXPECT_EQ(recorder_->events[1].second.Find("load_duration")->ToText(), std::optional<std::string>("1"));
    // An empty error text leaves the parameter out instead of sending an empty value.
    EXPECT_FALSE(recorder_->events[2].second.Contains("error"));
    EXPECT_EQ(recorder_->events[3].second.Find("error")->ToText(), std::optional<std::string>("no fill"));
    EXPECT_EQ(recorder_->events[4].second, (AnalyticsParameters{{"provider", "AppLovinMAX"},
                                                                {"ad_format", "rewarded"},
                                                                {"ad_unit", "u"},
                                                                {"timeout_seconds", 10}}));
}

// The second argument of ShowInterstitialAd switches the mode on or off, and it stays in force for
// the callbacks that follow. The same provider callbacks thus arrive first as r- entries and later
// as i- entries.
TEST_F(AdsRecordsTest, InTheFallbackModeInterstitialResultsAreReportedAsRewardedOnes) {
    auto& manager = Manager();
    // provider_ is null until the manager exists, so the manager is fetched first.
    auto& provider = *provider_;
    std::vector<std::string> seen;
    // Makes a handler that takes any arguments and only notes its label, so one helper serves
    // events with different signatures.
    auto note = [&](const char* what) { return [&seen, what](auto&&...) { seen.push_back(what); }; };
    provider.OnInterstitialAdLoadedEvent += note("i-loaded");
    provider.OnInterstitialAdOpenedEvent += note("i-opened");
    provider.OnInterstitialAdClosedEvent +=
        [&](const AdInfo&, bool failed) { seen.push_back(failed ? "i-failed" : "i-closed"); };
    provider.OnRewardedAdLoadedEvent += note("r-loaded");
    provider.OnRewardedAdOpenedEvent += note("r-opened");
    provider.OnRewardedAdClosedEvent +=
        [&](const AdInfo&, bool failed) { seen.push_back(failed ? "r-failed" : "r-closed"); };

    provider.ShowInterstitialAd("Fallback", true);
    EXPECT_EQ(provider.CurrentPlacement(), "Fallback");
    provider.InterstitialLoaded();
    provider.InterstitialOpened();
    // A failed show reaches subscribers through the closed event with its flag set, hence r-failed
    // in the list.
    provider.InterstitialShowFailed();
    // A rewarded request leaves the mode as it is; the next ordinary interstitial request ends it.
    provider.ShowRewardedAd("resurrect");
    EXPECT_TRUE(provider.UsingFallback());
    provider.ShowInterstitialAd("Game_Over", false);
    provider.InterstitialLoaded();
    provider.InterstitialClosed();
    EXPECT_EQ(seen, (std::vector<std::string>{"r-loaded", "r-opened", "r-failed", "i-loaded", "i-closed"}));
    // The one ad opened in the fallback mode was an interstitial to the provider, yet it is
    // counted as a rewarded impression.
    EXPECT_EQ(manager.SaveData().RewardedImpressions(), 1);
}

}  // namespace
