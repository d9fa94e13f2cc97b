/*
 * Checks the analytics manager's path for an event: it goes to the loggers of a fan-out list, is
 * counted, and may complete combos, which are then logged as events themselves. Most tests replace
 * that list with one recording logger, so the order of calls can be read from a shared list; those
 * about the real loggers build the manager directly. Counts come from a file at start and go back
 * to it at quit. Until they are read the manager is not ready, so tests of that phase hold the
 * workers and then run frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AnalyticsTest.h"
#include "RecordingLogger.h"
#include "sdk/analytics/CollectorAnalyticsLogger.h"
#include "sdk/analytics/FirebaseAnalyticsLogger.h"
#include "sdk/analytics/SingularAnalyticsLogger.h"
#include "sdk/core/InvalidOperationException.h"

using namespace Zendrel::Analytics;
using Zendrel::Core::InvalidOperationException;
using Json = nlohmann::ordered_json;

namespace {

class AnalyticsManagerTest : public AnalyticsTest {
  protected:
    // A manager on the test's count file whose fan-out list is one recording logger.
    std::unique_ptr<AnalyticsManager> Recorded(
        std::optional<AnalyticsSettings> settings = AnalyticsSettings{}) {
        auto manager = std::make_unique<AnalyticsManager>(Path("counts.data"), std::move(settings));
        recorder_ = std::make_shared<RecordingLogger>(&calls_, "r");
        // Replaces the manager's own loggers, so nothing in these tests reaches the attribution
        // logger unless a test builds the manager itself.
        manager->SetLoggers(std::make_shared<Loggers::AggregatedAnalyticsLogger>(
            Loggers::AggregatedAnalyticsLogger::LoggerList{recorder_}));
        return manager;
    }
    static ComboRules Rules(const char* json) {
        // The parse result is dereferenced unchecked, so only well-formed rules may be passed
        // here.
        return *EventComboTracker::ParseComboRules(Json::parse(json));
    }

    // Shared by the recorders of all managers in a test, so calls of a second manager are added
    // after those of the first.
    std::vector<std::string> calls_;
    std::shared_ptr<RecordingLogger> recorder_;
};

TEST_F(AnalyticsManagerTest, TheFanOutListIsAnalyticsThenAttributionThenTheCollectorWhenEnabled) {
    AnalyticsManager plain(Path("counts.data"), AnalyticsSettings{});
    ASSERT_EQ(plain.Loggers()->size(), 2u);
    auto it = plain.Loggers()->begin();
    EXPECT_NE(std::dynamic_pointer_cast<Loggers::FirebaseAnalyticsLogger>(*it++), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Loggers::SingularAnalyticsLogger>(*it), nullptr);
    EXPECT_EQ(plain.CollectorDeviceId(), std::nullopt);

    AnalyticsSettings withCollector;
    withCollector.Collector.Enabled = true;
    withCollector.Collector.TestApiKey = "test-key";
    withCollector.Collector.ApiKey = "live-key";
    AnalyticsManager full(Path("counts2.data"), withCollector);
    ASSERT_EQ(full.Loggers()->size(), 3u);
    auto collector = *std::next(full.Loggers()->begin(), 2);
    EXPECT_NE(std::dynamic_pointer_cast<Collector::CollectorAnalyticsLogger>(collector), nullptr);
    // Registering a logger that is already in the list changes nothing, so no event would reach it
    // twice.
    full.Loggers()->RegisterLogger(collector);
    EXPECT_EQ(full.Loggers()->size(), 3u);
    EXPECT_EQ(full.CollectorDeviceId(), services::SimCollectorNative::kDefaultDeviceId);
}

TEST_F(AnalyticsManagerTest, BeforeItIsReadyAnEventReachesEveryLoggerAndThenFails) {
    WriteFile("counts.data", R"({"battle_play": 5})");
    AnalyticsSettings settings;
    settings.InitializeAsynchronously = true;
    // The count file must not be read before the manager is asked: a quick read would make it ready at once.
    WorkersHeld held;
    auto manager = Recorded(settings);
    ASSERT_FALSE(manager->IsInitialized());
    try {
        manager->LogEvent("battle_play");
        FAIL() << "no failure";
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "AnalyticsManager is not initialized.");
    }
    // The logger was called before the exception was thrown, so a caller that catches it and tries
    // again would send the event twice.
    EXPECT_EQ(calls_, std::vector<std::string>{"r:LogEvent battle_play"});
    EXPECT_THROW(manager->ComboTracker(), InvalidOperationException);
    EXPECT_THROW(manager->GetEventCount("battle_play"), InvalidOperationException);
    // User properties and the user id do not depend on the counts, so they are accepted before the
    // manager is ready.
    EXPECT_NO_THROW(manager->SetUserProperty("p", "v"));
    EXPECT_NO_THROW(manager->SetUserId("player"));
    EXPECT_EQ(UserId::UserIds::gameUserId(), "player");

    // Lets the file be read; the manager becomes ready only as frames run.
    held.Release();
    ASSERT_TRUE(FramesUntil([&] { return manager->IsInitialized(); }));
    EXPECT_EQ(manager->GetEventCount("battle_play"), 5);  // the failed call counted nothing
}

TEST_F(AnalyticsManagerTest, PurchasesGetAMapOnlyWhenSomebodyFillsIt) {
    auto manager = Recorded();
    const services::StoreProduct product{
        "gems_100", "", "", "", "", 0.0, services::StoreProductType::Consumable};
    manager->LogInAppPurchase(product, nullptr, false);
    // Without subscribers the loggers get a null map rather than an empty one, so they must cope
    // with both.
    EXPECT_EQ(recorder_->lastParameters, nullptr);

    // The throwing subscriber comes first on purpose: its exception is logged once, and the next
    // one still fills the map.
    manager->FillInAppPurchaseEventParameters.Subscribe(
        [](AnalyticsParameters&) { throw std::runtime_error("bad"); });
    manager->FillInAppPurchaseEventParameters.Subscribe(
        [](AnalyticsParameters& p) { p.Set("store", "play"); });
    manager->LogInAppPurchase(product, nullptr, false);
    ASSERT_NE(recorder_->lastParameters, nullptr);
    EXPECT_EQ(recorder_->lastParameters->Find("store")->ToText(), "play");
    EXPECT_EQ(log_->Count(engine::LogLevel::Exception), 1u);
    // Both purchases count under "iap", including the one whose first subscriber threw.
    EXPECT_EQ(manager->GetEventCount("iap"), 2);
}

TEST_F(AnalyticsManagerTest, ALifetimeRevenueIsKeptBeforeTheImpressionIsCounted) {
    auto manager = Recorded();
    // The rule needs both a lifetime revenue of 0.5 and one impression. The first impression meets
    // only the count. The second brings 0.75, which is stored before the impression is counted, so
    // "whale" follows in the same call.
    manager->SetComboRules(Rules(R"({"whale": {"LifetimeRevenue": 0.5, "ad_impression": 1}})"));
    AdImpressionData data;
    manager->LogAdImpression(data, nullptr);
    EXPECT_DOUBLE_EQ(manager->ComboTracker().GetCount("LifetimeRevenue"), 0.0);
    data.LifetimeRevenue = 0.75;
    manager->LogAdImpression(data, nullptr);
    EXPECT_DOUBLE_EQ(
        manager->ComboTracker().GetPropertyValue(EventComboTracker::TrackedProperty::LifetimeRevenue), 0.75);
    EXPECT_EQ(calls_,
              (std::vector<std::string>{"r:LogAdImpression", "r:LogAdImpression", "r:LogEvent whale"}));
    EXPECT_EQ(manager->GetEventCount("ad_impression"), 2);
}

TEST_F(AnalyticsManagerTest, CombosFollowTheirEventOnceAndCanFinishInAChain) {
    auto manager = Recorded();
    // The second battle_play completes "veteran", which is itself counted as an event. That fills
    // half of "legend", and boss then completes it. The third battle_play stays above the
    // threshold but reports nothing again.
    manager->SetComboRules(Rules(R"({"veteran": {"battle_play": 2}, "legend": {"veteran": 1, "boss": 1}})"));
    EXPECT_EQ(manager->GetEventCount("battle_play"), 0);
    manager->LogEvent("battle_play");
    manager->LogEvent("battle_play");
    manager->LogEvent("boss", MakeParameters({{"id", 3}}));
    manager->LogEvent("battle_play");
    EXPECT_EQ(calls_, (std::vector<std::string>{"r:LogEvent battle_play", "r:LogEvent battle_play",
                                                "r:LogEvent veteran", "r:LogEvent boss +1",
                                                "r:LogEvent legend", "r:LogEvent battle_play"}));
    EXPECT_EQ(manager->GetEventCount("battle_play"), 3);
    EXPECT_EQ(manager->GetEventCount("veteran"), 1);

    // A combo already reached in an earlier launch is never reported again.
    auto again = Recorded();
    again->SetComboRules(Rules(R"({"veteran": {"battle_play": 2}})"));
    // A count of its own marks the combo as reached, so the two events below meet the rule without
    // another "veteran" call.
    again->ComboTracker().IncrementCount("veteran");
    again->LogEvent("battle_play");
    again->LogEvent("battle_play");
    EXPECT_EQ(calls_.back(), "r:LogEvent battle_play");
}

TEST_F(AnalyticsManagerTest, TheCountsOfALaunchAreWrittenAtQuitAndReadByTheNext) {
    {
        auto manager = Recorded();
        manager->LogEvent("level_up");
        manager->LogEvent("level_up");
        // The counts are written by the quit sequence, so it has to run while the manager still
        // exists.
        engine::Application::RunQuitSequence();
    }
    EXPECT_EQ(ReadFile("counts.data"), R"({"level_up":2.0})");
    auto next = Recorded();
    // Counting goes on from the 2 read from the file, hence 3.
    next->LogEvent("level_up");
    EXPECT_EQ(next->GetEventCount("level_up"), 3);
}

TEST_F(AnalyticsManagerTest, WithoutAnAttributionLoggerTheAttributionReadsAreEmpty) {
    auto manager = Recorded();
    // The recording logger is the only one in the list, so attribution reads have nothing to ask
    // and answer empty or false instead of throwing.
    EXPECT_TRUE(manager->SingularAttribution().empty());
    EXPECT_FALSE(manager->SingularAttributionReceived());
    EXPECT_FALSE(manager->AddSingularAttributionReceivedEvent([](const auto&) {}));
    EXPECT_EQ(manager->CollectorDeviceId(), std::nullopt);
}

TEST_F(AnalyticsManagerTest, DisposeCancelsOnce) {
    auto manager = Recorded();
    // The token is taken before disposal and stays usable after it.
    auto token = manager->DisposeToken();
    int cancellations = 0;
    auto registration = token.Register([&] { ++cancellations; });
    manager->Dispose();
    manager->Dispose();
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_EQ(cancellations, 1);
}

TEST_F(AnalyticsManagerTest, RemoteKeysBringTheRulesAndSettingsAndTheAbHandlerIsSubscribedOnce) {
    auto& remote = DefaultsOnlyRemoteConfig(
        {{"AnalyticsEventComboRules", R"({"first_win": {"battle_win": 1}})"},
         {"AnalyticsSettingsSingular",
          R"({"IgnoreSubscriptionIapEvents": true, "SetAttributionDataAsFirebaseCustomSignal": false})"}});
    AnalyticsManager manager(Path("counts.data"), AnalyticsSettings{});
    // Two overlapping calls both complete, yet they must leave just one activation handler behind,
    // or the test below would count two attributions.
    auto first = manager.InitializeWithRemoteConfigAsync(&remote);
    auto second = manager.InitializeWithRemoteConfigAsync(&remote);
    ASSERT_TRUE(FramesUntil([&] { return first.IsCompleted() && second.IsCompleted(); }));
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(manager.GetSingularLogger()->IgnoreSubscriptionIapEvents());

    attribution_->SetInitialized(true);
    manager.LogEvent("battle_win");
    // Shows that the remote rules took effect: one battle_win was enough to complete and count
    // "first_win".
    EXPECT_EQ(manager.GetEventCount("first_win"), 1);

    // The name sent is the key without its "_abt_" prefix, so "_abt_new_shop" becomes "new_shop".
    // A bare prefix leaves no name and "other" has no prefix, so neither is sent.
    remote.RaiseConfigActivated({{"_abt_new_shop", "B"}, {"_abt_", "x"}, {"other", "1"}});
    // The first activation has used up the single report, so the value "C" never reaches the
    // attribution logger.
    remote.RaiseConfigActivated({{"_abt_new_shop", "C"}});
    EXPECT_EQ(manager.GetEventCount("ABTestAttribution"), 1);
    const auto calls = attribution_->Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().fields,
              (Json{{"name", "ABTestAttribution"}, {"parameters", {{"new_shop", "B"}}}}));

    auto missing = manager.InitializeWithRemoteConfigAsync(nullptr);
    // A null source gives a faulted task instead of throwing from the call; the exception appears
    // when the result is read.
    EXPECT_TRUE(missing.IsFaulted());
    EXPECT_THROW(missing.Result(), std::invalid_argument);
}

TEST_F(AnalyticsManagerTest, AnActivationWithoutAbKeysUsesUpTheOnlyChance) {
    auto& remote = DefaultsOnlyRemoteConfig();
    auto manager = Recorded();
    auto start = manager->InitializeWithRemoteConfigAsync(&remote);
    // No frame has run yet, so the handler must already be subscribed when the initialising call
    // returns. This activation has no matching key but still sets the sent flag, and the next one
    // is ignored.
    remote.RaiseConfigActivated({{"plain", "1"}});
    remote.RaiseConfigActivated({{"_abt_a", "1"}});
    EXPECT_TRUE(manager->AbTestAttributionSent());
    EXPECT_TRUE(calls_.empty());
}

TEST_F(AnalyticsManagerTest, BadRemoteRulesAreIgnoredWithAWarning) {
    auto& remote = DefaultsOnlyRemoteConfig({{"AnalyticsEventComboRules", R"({"c": {"e": "lots"}})"}});
    auto manager = Recorded();
    auto start = manager->InitializeWithRemoteConfigAsync(&remote);
    ASSERT_TRUE(FramesUntil([&] { return start.IsCompleted(); }));
    // A threshold that is not a number costs only the rules: initialising still succeeds, and the
    // tracker is left without combos.
    EXPECT_TRUE(start.IsCompletedSuccessfully());
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "[Analytics] The remote combo rules are ignored"));
    EXPECT_EQ(manager->ComboTracker().KnownCombos(), nullptr);
}

}  // namespace
