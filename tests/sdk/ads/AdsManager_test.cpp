/*
 * Tests the ads manager against a scripted provider that reports opens, closes, loads and rewards
 * on command. Requests go through the manager, which either refuses them or passes a show call to
 * the provider; the provider's reports then come back as manager events, impression counts and
 * cooldown starts. Time moves only by the frames a test runs, so cooldown limits can be hit
 * exactly. Remote values, settings, the platform and the provider factory are put in place before
 * the manager is created, and tests with several cases destroy it between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsTest.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "sdk/ads/DummyAdProvider.h"
#include "sdk/remoteconfig/CustomSignalsBridge.h"

using namespace Zendrel::Ads;

namespace {

// Adds exact timing and access to the logged warnings to the shared ads fixture.
class AdsManagerTest : public AdsTest {
  protected:
    // The manager, initialised by its scripted provider, at unscaled time 0 so that frames of whole and half
    // seconds land on exact times.
    AdsManager& Ready() {
        auto& manager = Manager();
        EXPECT_TRUE(manager.IsInitialized());
        engine::Time::Reset();
        return manager;
    }
    // Takes an absolute time and runs one frame as long as the gap up to it: after At(100),
    // At(159.5) is a single frame of 59.5 s. Times must not go backwards within a test.
    void At(double seconds) { Frame(seconds - AdsManager::Now()); }

    // Keeps the order of the log and skips other levels, so a test can compare the complete list
    // of warnings and notice an extra one.
    std::vector<std::string> Warnings() const {
        std::vector<std::string> out;
        for (const auto& record : log_->Records()) {
            if (record.level == engine::LogLevel::Warning) out.push_back(record.message);
        }
        return out;
    }
};

TEST_F(AdsManagerTest, InterstitialRulesAsOneTable) {
    // How the ad before the request ended. With None nothing is opened and closeAt is ignored.
    enum class Close { None, Interstitial, FailedShow, Rewarded };
    const std::string sinceLastInterstitial =
        "Not enough time has passed since the last interstitial ad. Interstitial ad will not be displayed. ";
    const struct Case {
        const char* name;
        const char* remoteKey;  // the cooldown under test, as remote text
        const char* remoteText;
        const char* settings;  // the settings record, or null for none
        Close close;
        // Both in seconds since Ready() reset the clock. The difference is what a cooldown after a
        // close is measured by, while the cooldown from session start uses requestAt alone.
        double closeAt, requestAt;
        bool allowed;
        std::string warning;  // the refusal's exact text, empty when allowed
    } cases[] = {
        {"cooldown, just before its end", "interstitial_cooldown", "60s", nullptr, Close::Interstitial, 100,
         159.5, false, sinceLastInterstitial + "Minimum time is 60s. Current time is 59s"},
        {"cooldown, at its end", "interstitial_cooldown", "60s", nullptr, Close::Interstitial, 100, 160, true,
         ""},
        {"cooldown from start", "interstitial_cooldown_from_session_start", "2m", nullptr, Close::None, 0,
         30.5, false,
         "Not enough time has passed since session started. Interstitial ad will not be displayed. Minimum "
         "time is "
         "120s. Current time is 30s"},
        {"from start, passed", "interstitial_cooldown_from_session_start", "2m", nullptr, Close::None, 0, 120,
         true, ""},
        {"after rewarded", "interstitial_cooldown_after_rewarded", "45s", nullptr, Close::Rewarded, 10, 40,
         false,
         "Not enough time has passed since the last rewarded ad. Interstitial ad will not be displayed. "
         "Minimum "
         "time is 45s. Current time is 30s"},
        {"a rewarded close starts no interstitial cooldown", "interstitial_cooldown", "60s", nullptr,
         Close::Rewarded, 10, 11, true, ""},
        {"0 never blocks", "interstitial_cooldown", "0s", nullptr, Close::Interstitial, 10, 10, true, ""},
        {"no close yet", "interstitial_cooldown", "60s", nullptr, Close::None, 0, 5, true, ""},
        {"a failed show counts as a close", "interstitial_cooldown", "60s", nullptr, Close::FailedShow, 100,
         130, false, sinceLastInterstitial + "Minimum time is 60s. Current time is 30s"},
        {"settings when there is no remote value", nullptr, nullptr, R"({"_interstitialCooldown": 20})",
         Close::Interstitial, 100, 110, false,
         sinceLastInterstitial + "Minimum time is 20s. Current time is 10s"},
        {"a remote text that is no duration counts as absent", "interstitial_cooldown", "soon",
         R"({"_interstitialCooldown": 20})", Close::Interstitial, 100, 110, false,
         sinceLastInterstitial + "Minimum time is 20s. Current time is 10s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A row must not inherit the last close, remote value or settings file of the row before,
        // so all three go before the new manager is made.
        DestroyManager();
        remoteValues_->clear();
        std::filesystem::remove(dir_ / "settings" / "AdsSettings.json");
        if (c.settings) WriteSettings(c.settings);
        if (c.remoteKey) Remote(c.remoteKey, c.remoteText);
        Ready();
        // Clearing after the set-up leaves the warnings that the row's own close and requests
        // cause. The complaint about an unreadable remote cooldown still appears, since it is
        // logged when the rule is checked.
        log_->Clear();
        if (c.close != Close::None) {
            At(c.closeAt);
            if (c.close == Close::Rewarded) {
                provider_->RewardedOpened();
                provider_->RewardedClosed();
            } else {
                provider_->InterstitialOpened();
                // A failed show takes the same path as a normal close, with the flag set, and
                // still starts the cooldown.
                provider_->InterstitialClosed(c.close == Close::FailedShow);
            }
        }
        // With a close at 100 and a 60 s cooldown, a request at 159.5 is refused after 59.5 s, and
        // the text shows 59 because the fraction is cut off. At 160 the full 60 s have passed and
        // the ad is allowed, so the end of the cooldown is inclusive.
        At(c.requestAt);
        std::vector<std::string> expected;
        if (!c.warning.empty()) expected.push_back(c.warning);
        const bool first = Manager().CanShowInterstitialAd();
        EXPECT_EQ(first, c.allowed);
        const bool second = Manager().ShowInterstitialAd("Game_Over");
        EXPECT_EQ(second, c.allowed);
        // The text is expected twice: CanShowInterstitialAd logs the refusal itself, and
        // ShowInterstitialAd checks the rules again.
        if (!c.warning.empty()) expected.push_back(c.warning);
        auto warnings = Warnings();
        // A remote cooldown that is no duration is warned about once, before the refusals.
        if (std::string(c.remoteText ? c.remoteText : "") == "soon") {
            ASSERT_FALSE(warnings.empty());
            EXPECT_NE(warnings[0].find("\"interstitial_cooldown\" is not a duration (\"soon\")"),
                      std::string::npos);
            // Once this entry is gone, the list must hold exactly the two refusals, which also
            // proves that the second check did not repeat the complaint.
            warnings.erase(warnings.begin());
        }
        EXPECT_EQ(warnings, expected);
        // Holds in both directions: an allowed request ends with the show call reaching the
        // provider, and a refused one must not get that far.
        EXPECT_EQ(provider_->calls.back() == "show interstitial Game_Over", c.allowed);
    }
}

TEST_F(AdsManagerTest, RefusalsBeforeTheRulesAreSilentOrReportTheUnavailableFormat) {
    // Has to be set before Manager() creates the provider, or initialisation would already be over
    // when the first requests are made.
    initializeProviderAtOnce_ = false;
    auto& manager = Manager();
    EXPECT_FALSE(manager.IsInitialized());
    // Before initialisation a request is turned down without an analytics event, because an
    // ad_unavailable here would count a start-up delay as a missing ad.
    EXPECT_FALSE(manager.ShowInterstitialAd("Game_Over"));
    EXPECT_FALSE(manager.ShowRewardedAd([] {}, "resurrect"));
    EXPECT_FALSE(manager.AnyAdAvailable());
    EXPECT_TRUE(Events().empty());

    provider_->BecomeInitialized();
    ASSERT_TRUE(manager.IsInitialized());
    provider_->interstitialReady = false;
    provider_->rewardedReady = false;
    EXPECT_FALSE(manager.ShowInterstitialAd("Game_Over"));
    EXPECT_FALSE(manager.ShowRewardedAd([] {}, "resurrect"));
    ASSERT_EQ(Events(), (std::vector<std::string>{"ad_unavailable", "ad_unavailable"}));
    // The rewarded request came second, so the latest event carries its format.
    EXPECT_EQ(LastEvent("ad_unavailable"),
              (Zendrel::Analytics::AnalyticsParameters{{"provider", "Scripted"}, {"adFormat", "rewarded"}}));

    struct Refuse : IAdFilter {
        bool CanShowAd() override { return false; }
    } filter;
    provider_->interstitialReady = true;
    manager.RegisterInterstitialAdFilter(&filter);
    // Registered twice on purpose: the single Unregister below must be enough to let ads through
    // again.
    manager.RegisterInterstitialAdFilter(&filter);
    EXPECT_FALSE(manager.ShowInterstitialAd("Game_Over"));
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning,
                               "Interstitial ad will not be displayed because of an ad filter."));
    // The filter is a local object registered by address, so it has to be taken out before it goes
    // out of scope.
    manager.UnregisterInterstitialAdFilter(&filter);
    EXPECT_TRUE(manager.ShowInterstitialAd("Game_Over"));

    // Disabled formats are refused silently, and the provider base drops a direct request without a word.
    ClearEvents();
    // Empties the call list, so that the loop at the end sees just what arrives after both formats
    // are disabled.
    provider_->TakeCalls();
    AdsAvailability::SetDisableInterstitialAds(true);
    AdsAvailability::SetDisableRewardedAds(true);
    EXPECT_FALSE(manager.ShowInterstitialAd("Game_Over"));
    EXPECT_FALSE(manager.ShowRewardedAd([] {}, "resurrect"));
    // These two calls go round the manager, to show that the provider applies the switch by
    // itself.
    provider_->ShowInterstitialAd("Game_Over", false);
    provider_->ShowRewardedAd("resurrect");
    EXPECT_TRUE(Events().empty());
    for (const auto& call : provider_->TakeCalls())
        EXPECT_NE(call.rfind("show", 0), 0u) << call;
}

// Each case plays a sequence of provider reports and compares the complete order of events. The
// payment waits for a successful close, wherever the reward report falls.
TEST_F(AdsManagerTest, RewardsArePaidOnceAfterTheClosedEventsAndNeverForAFailedShow) {
    enum Step { Open, Reward, Close, CloseFailed, FallbackOpen, FallbackClose };
    const struct Case {
        const char* name;
        // The fallback interstitial is used when no rewarded ad is ready, or when force is set
        // even though one is.
        bool rewardedReady, force;
        std::vector<Step> steps;
        // "paid" stands for the reward callback. In {Open, Close, Reward, Reward} it appears once,
        // so the second report is ignored; after a failed close it is missing whether the reward
        // came before or after. A fallback has no reward report, and its close alone pays.
        std::vector<std::string> expected;
        const char* shown;
    } cases[] = {
        {"reward during the video",
         true,
         false,
         {Open, Reward, Close},
         {"rewarded closed", "closed", "paid"},
         "show rewarded resurrect"},
        {"reward after the close",
         true,
         false,
         {Open, Close, Reward, Reward},
         {"rewarded closed", "closed", "paid"},
         "show rewarded resurrect"},
        {"no reward report",
         true,
         false,
         {Open, Close},
         {"rewarded closed", "closed"},
         "show rewarded resurrect"},
        {"reward, then a failed close",
         true,
         false,
         {Open, Reward, CloseFailed},
         {"rewarded failed", "failed"},
         "show rewarded resurrect"},
        {"a failed close, then the reward",
         true,
         false,
         {Open, CloseFailed, Reward},
         {"rewarded failed", "failed"},
         "show rewarded resurrect"},
        {"fallback interstitial",
         false,
         false,
         {FallbackOpen, FallbackClose},
         {"rewarded closed", "closed", "paid"},
         "show interstitial Fallback"},
        {"forced fallback",
         true,
         true,
         {FallbackOpen, FallbackClose},
         {"rewarded closed", "closed", "paid"},
         "show interstitial Fallback"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DestroyManager();
        auto& manager = Manager();
        // The counts carry over from the case before through their file.
        const int rewardedBefore = manager.SaveData().RewardedImpressions();
        const int interstitialsBefore = manager.SaveData().InterstitialImpressions();
        std::vector<std::string> order;
        manager.OnRewardedAdClosedEvent += [&] { order.push_back("rewarded closed"); };
        manager.OnAdClosedEvent += [&] { order.push_back("closed"); };
        manager.OnRewardedAdShowFailedEvent += [&] { order.push_back("rewarded failed"); };
        manager.OnAdShowFailedEvent += [&] { order.push_back("failed"); };
        // No expected list contains this entry. It is recorded so that a fallback wrongly
        // announced as an ordinary interstitial would break the comparison.
        manager.OnInterstitialAdClosedEvent += [&] { order.push_back("interstitial closed"); };
        provider_->rewardedReady = c.rewardedReady;
        ASSERT_TRUE(manager.ShowRewardedAd([&] { order.push_back("paid"); }, "resurrect", c.force));
        EXPECT_EQ(provider_->calls.back(), c.shown);
        for (Step step : c.steps) {
            switch (step) {
                case Open:
                    provider_->RewardedOpened();
                    break;
                case Reward:
                    provider_->Reward();
                    break;
                case Close:
                    provider_->RewardedClosed();
                    break;
                case CloseFailed:
                    // The argument marks the close as a failed show, which raises the two failure
                    // events in place of the closed ones.
                    provider_->RewardedClosed(true);
                    break;
                case FallbackOpen:
                    provider_->InterstitialOpened();
                    break;
                case FallbackClose:
                    provider_->InterstitialClosed();
                    break;
            }
        }
        EXPECT_EQ(order, c.expected);
        // A fallback interstitial counts as a rewarded impression.
        EXPECT_EQ(manager.SaveData().RewardedImpressions(), rewardedBefore + 1);
        // The failed cases also add one rewarded impression, because the count goes up when the ad
        // opens, not when it is watched to the end.
        EXPECT_EQ(manager.SaveData().InterstitialImpressions(), interstitialsBefore);
    }
}

// The two cooldowns differ so that the time of the request tells which one was started.
TEST_F(AdsManagerTest, AFallbackStartsTheAfterRewardedCooldownNotTheInterstitialOne) {
    Remote("interstitial_cooldown", "60s");
    Remote("interstitial_cooldown_after_rewarded", "30s");
    auto& manager = Ready();
    provider_->rewardedReady = false;
    At(10);
    ASSERT_TRUE(manager.ShowRewardedAd([] {}, "Free_Chest"));
    provider_->InterstitialOpened();
    provider_->InterstitialClosed();
    // The fallback closed at 10 s, so at 40 s the 30 s after-rewarded cooldown has just ended. Had
    // the close started the 60 s interstitial cooldown, the ad would stay blocked until 70 s.
    At(40);
    EXPECT_TRUE(manager.CanShowInterstitialAd());
    // The reload that follows a fallback still reaches the manager as a rewarded one.
    int rewardedLoaded = 0;
    manager.OnRewardedAdLoadedEvent += [&] { ++rewardedLoaded; };
    provider_->InterstitialLoaded();
    EXPECT_EQ(rewardedLoaded, 1);
    // An ordinary show ends the special handling: the load report after it is an interstitial one
    // again, and the rewarded count stays at 1.
    ASSERT_TRUE(manager.ShowInterstitialAd("Game_Over"));
    provider_->InterstitialLoaded();
    EXPECT_EQ(rewardedLoaded, 1);
}

TEST_F(AdsManagerTest, OpensCountImpressionsAndPublishThemAsUserPropertiesAndCustomSignals) {
    // The remote-configuration stack as the program has it, so that the custom signal reaches the helper.
    Zendrel::RemoteConfig::RemoteConfigManager::ResetInstanceForTests();
    Zendrel::RemoteConfig::RemoteConfigComposition::SetRemoteProviderFactory({});
    Zendrel::RemoteConfig::CustomSignalsBridge::EnsureReceiver();
    auto& manager = Manager();
    // Rewarded, interstitial, rewarded: the published counts are 1, 1 and 2. The last ad is left
    // open to show that the opening counts, without a close.
    provider_->RewardedOpened();
    provider_->RewardedClosed();
    provider_->InterstitialOpened();
    provider_->InterstitialClosed();
    provider_->RewardedOpened();
    Frames(3);
    // Other analytics calls are filtered out by their prefix, while the order of the property
    // updates is kept.
    const std::vector<std::string> properties = [&] {
        std::vector<std::string> out;
        for (const auto& call : analyticsCalls_) {
            if (call.rfind("a:SetUserProperty", 0) == 0) out.push_back(call);
        }
        return out;
    }();
    EXPECT_EQ(properties, (std::vector<std::string>{"a:SetUserProperty rewarded_impressions=1",
                                                    "a:SetUserProperty interstitial_impressions=1",
                                                    "a:SetUserProperty rewarded_impressions=2"}));
    std::vector<std::string> sent;
    for (const auto& request : signals_->Requests())
        sent.push_back(request.signalsJson);
    EXPECT_EQ(sent,
              (std::vector<std::string>{R"({"rewarded_impressions":1})", R"({"interstitial_impressions":1})",
                                        R"({"rewarded_impressions":2})"}));

    // Nothing is written until the application goes to the background.
    EXPECT_FALSE(std::filesystem::exists(AdsSaveDataController::SaveFilePath()));
    // Going to the background is what writes the file. It holds the totals of both formats, not
    // one entry per ad.
    engine::Application::SetPaused(true);
    EXPECT_EQ(ReadFile("AdsSaveData.json"), R"({"InterstitialImpressions":1,"RewardedImpressions":2})");
    EXPECT_EQ(manager.SaveData().RewardedImpressions(), 2);
}

// Runs the same open and close on two platforms. On iOS the ad stops game time and audio; on
// Android both go on, though the ad is reported as displayed either way.
TEST_F(AdsManagerTest, FullScreenAdsPauseTheGameOnlyWhereThePlatformAsksForIt) {
    for (auto platform : {engine::RuntimePlatform::Android, engine::RuntimePlatform::IPhonePlayer}) {
        SCOPED_TRACE(static_cast<int>(platform));
        engine::Application::SetPlatform(platform);
        const bool pauses = platform == engine::RuntimePlatform::IPhonePlayer;
        EXPECT_EQ(AdsManager::ShouldPause(), pauses);
        auto& manager = Manager();
        // A scale other than 1 shows that closing brings back the earlier value instead of
        // resetting it to normal speed.
        engine::Time::setTimeScale(0.2f);
        provider_->InterstitialOpened();
        EXPECT_EQ(engine::Time::timeScale(), pauses ? 0.0f : 0.2f);
        EXPECT_EQ(engine::AudioListener::pause(), pauses);
        EXPECT_TRUE(manager.IsAdBeingDisplayed());
        provider_->InterstitialClosed();
        EXPECT_EQ(engine::Time::timeScale(), 0.2f);
        EXPECT_FALSE(engine::AudioListener::pause());
        EXPECT_FALSE(manager.IsAdBeingDisplayed());
        // The next platform starts with a new manager and provider.
        DestroyManager();
    }
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::setTimeScale(1.0f);
}

// An id given too early is kept and handed over once the provider reports that it is ready, ahead
// of the "hide" call. Later ids go straight through.
TEST_F(AdsManagerTest, AUserIdWaitsForTheProvider) {
    initializeProviderAtOnce_ = false;
    auto& manager = Manager();
    manager.SetUserId("player-1");
    EXPECT_EQ(provider_->calls, std::vector<std::string>{"initialize"});
    provider_->BecomeInitialized();
    manager.SetUserId("player-2");
    EXPECT_EQ(provider_->calls,
              (std::vector<std::string>{"initialize", "user player-1", "hide", "user player-2"}));
}

TEST_F(AdsManagerTest, WithoutAMediationTheDummyProviderNeverInitialises) {
    // An empty factory stands for a build without mediation and must be set before the manager is
    // created, which then picks the dummy provider.
    AdsManager::SetProviderFactoryForTests({});
    auto& manager = Manager();
    auto* dummy = dynamic_cast<Providers::DummyAdProvider*>(manager.Provider());
    ASSERT_NE(dummy, nullptr);
    // Thirty frames give a delayed initialisation time to happen, so the checks below are not just
    // too early.
    Frames(30);
    EXPECT_FALSE(manager.IsInitialized());
    EXPECT_FALSE(manager.CanShowRewardedAd());
    EXPECT_TRUE(Events().empty());
    // A request that reached it would open and fail at once.
    std::vector<std::string> seen;
    dummy->OnRewardedAdOpenedEvent += [&](const AdInfo& info) { seen.push_back("opened " + *info.Provider); };
    dummy->OnRewardedAdClosedEvent += [&](const AdInfo& info, bool failed) {
        seen.push_back("closed " + *info.AdFormat + (failed ? " failed" : ""));
    };
    // Called on the provider directly, as the manager refuses while uninitialised. Both events
    // arrive before the call returns, without a frame, and the failed flag on the close means that
    // no reward is due.
    dummy->ShowRewardedAd("resurrect");
    EXPECT_EQ(seen, (std::vector<std::string>{"opened Dummy", "closed rewarded failed"}));
}

}  // namespace
