/*
 * Checks when a player may be asked for a store review, what is counted and saved at a showing,
 * and what the store's own flow records. The manager under test is static, so the fixture resets
 * it together with preferences, remote config and analytics, and points file storage at a
 * temporary folder. Time comes from a test clock that the cases move in hours from a fixed start.
 * Results are read back through the manager, the recorded analytics events, the journal and the
 * log.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/WorkerPool.h"
#include "engine/core/Application.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/Journal.h"
#include "engine/storage/Preferences.h"
#include "engine/text/DateTime.h"
#include "sdk/analytics/AggregatedAnalyticsLogger.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/remoteconfig/RemoteConfigComposition.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"
#include "sdk/review/InAppReviewManager.h"
#include "services/PlayerServices.h"
#include "services/Services.h"
#include "services/SimStoreReviewService.h"
#include "tests/sdk/analytics/RecordingLogger.h"

namespace {

using Analytics = Zendrel::Analytics::AnalyticsManager;
using services::ReviewErrorCode;
using services::SimOutcome;
using services::SimStoreReviewService;

// Adds nothing of its own; it gives the review coroutine a component to run on.
class Host : public engine::Behaviour {};

// Device preferences in a temporary folder, remote values from the test only, an analytics manager that
// records every event, and the simulated store.
class ReviewTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::random_device rd;
        // The random suffix keeps test processes running at the same time out of each other's
        // preferences.
        dir_ = std::filesystem::temp_directory_path() / ("brimvale-review-" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        engine::Application::Reset();
        engine::Application::SetDataPaths(dir_.string(), (dir_ / "cache").string());
        engine::Preferences::Instance().DeleteAll();
        engine::Preferences::Bind(dir_ / "prefs.json");
        services::Services::Reset();
        InAppReviewManager::ResetForTests();
        Remote({});
        // Set before the first use of the analytics instance below, so its event counts go to this
        // test's folder.
        Analytics::SetDefaultEventComboSaveFilePath((dir_ / "counts.data").string());
        auto loggers = std::make_shared<Zendrel::Analytics::Loggers::AggregatedAnalyticsLogger>();
        logger_ = std::make_shared<RecordingLogger>(&events_, "rec");
        loggers->RegisterLogger(logger_);
        Analytics::Instance().SetLoggers(loggers);
        // Initialisation may need both frames and real time, so each turn runs a frame and sleeps
        // 1 ms. After 5000 turns, at least five seconds, the assertion below fails instead of the
        // test hanging.
        for (int i = 0; i < 5000 && !Analytics::Instance().IsInitialized(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(Analytics::Instance().IsInitialized());
        store_ = SimStoreReviewService::Create();
        services::PlayerServices::SetStoreReview(store_);
        // The same instant as start_, so Hours(0) stands for this moment. It is set after the loop
        // above, whose frames come before the time that the tests measure.
        clock_->SetUtcTicks(engine::DateTime(2026, 1, 1, 12, 0, 0, engine::DateTimeKind::Utc).Ticks());
        engine::Journal::StartCapture();
    }
    void TearDown() override {
        engine::Journal::StopCapture();
        EngineTest::TearDown();
        // The pool is shut down before the singletons are reset and the folder is deleted, in that
        // order, so its jobs do not outlive what they may use.
        engine::WorkerPool::Shutdown();
        Analytics::ResetInstanceForTests();
        Analytics::SetDefaultEventComboSaveFilePath({});
        Zendrel::RemoteConfig::RemoteConfigManager::ResetInstanceForTests();
        Zendrel::RemoteConfig::RemoteConfigComposition::SetRemoteProviderFactory({});
        InAppReviewManager::ResetForTests();
        services::Services::Reset();
        engine::Preferences::Instance().DeleteAll();
        // The error_code overload keeps a failed clean-up from throwing out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Replaces the whole remote config: the old manager is dropped, the factory yields no remote
    // provider, and the given values become the defaults of a new instance. Values do not add up
    // over calls. Being static, it can be called from the captureless lambdas in the case table.
    static void Remote(Zendrel::RemoteConfig::RemoteConfigValues values) {
        Zendrel::RemoteConfig::RemoteConfigManager::ResetInstanceForTests();
        Zendrel::RemoteConfig::RemoteConfigComposition::SetRemoteProviderFactory([] { return nullptr; });
        Zendrel::RemoteConfig::RemoteConfigManager::Instance().SetDefaultValues(
            std::make_shared<Zendrel::RemoteConfig::RemoteConfigValues>(std::move(values)));
    }
    // Ticks are 100 ns, hence 1e7 to a second; 6 hours are 216,000,000,000 ticks. The offset
    // counts from start_, not from the previous call, so steps give absolute times.
    void Hours(double hours) { clock_->SetUtcTicks(start_ + static_cast<int64_t>(hours * 3600.0 * 1e7)); }
    // rfind with position 0 matches only at the start of the string. The default prefix picks up
    // the impression, yes and no events alike.
    std::vector<std::string> Events(const std::string& prefix = "rec:LogEvent rating") const {
        std::vector<std::string> out;
        for (const auto& e : events_)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }
    // Reads the latest recorded event only. A missing parameter gives -1, which no real count can
    // equal.
    int Impression() const {
        const auto* v =
            logger_->lastParameters ? logger_->lastParameters->Find("impression_number") : nullptr;
        return v ? v->ToInt32() : -1;
    }

    std::filesystem::path dir_;
    int64_t start_ = engine::DateTime(2026, 1, 1, 12, 0, 0, engine::DateTimeKind::Utc).Ticks();
    std::vector<std::string> events_;
    std::shared_ptr<RecordingLogger> logger_;
    std::shared_ptr<SimStoreReviewService> store_;
};

// One question put to the manager at a given hour. `asks` is the expected answer, and `shows`
// tells whether a showing is then recorded; without it the step leaves count and timestamp as they
// were.
struct Step {
    double hours;
    bool asks;
    bool shows = false;
};

struct PacingCase {
    const char* name;
    std::function<void()> before;
    std::vector<Step> steps;
};

TEST_F(ReviewTest, ThePlayerIsAskedAFewTimesWellApartAndNeverAfterReviewing) {
    // The lambda copies the two pointers, not the texts, so it must be given literals or constants
    // that outlive the table.
    auto prefs = [](const char* key, const char* value) {
        return [=] { engine::Preferences::Instance().SetString(key, value); };
    };
    // Without remote values the limits are three showings, 12 hours apart. 11.9997 h is about one
    // second short and is refused, while exactly 12 h is accepted. The remote interval is in
    // seconds: 0.01 h is 36 s, too early for 60, and 1/60 h is just enough. In the last case the
    // stored time lies 12 h after the start, so hour 24 is the first step with a full interval
    // behind it.
    const PacingCase cases[] = {
        {"a third 12 h after the second, never a fourth",
         [] {},
         {{0, true, true}, {6, false}, {11.9997, false}, {12, true, true}, {24, true, true}, {2000, false}}},
        {"a remote maximum of 0 stops every showing",
         [] {
             Remote({{"inAppReview_MaxShowCount", 0}});
         },
         {{0, false}, {1000, false}}},
        {"a remote interval replaces 12 h",
         [] {
             Remote({{"inAppReview_MinIntervalBetweenShowing", int64_t{60}}});
         },
         {{0, true, true}, {0.01, false}, {1.0 / 60.0, true}}},
        {"a last showing that does not read counts as never",
         [] {
             engine::Preferences::Instance().SetInt(InAppReviewManager::kShowCountKey, 1);
             engine::Preferences::Instance().SetString(InAppReviewManager::kLastShownTimestampKey, "soon");
         },
         {{0, true}}},
        {"a player who went through the store is never asked",
         [] { engine::Preferences::Instance().SetInt(InAppReviewManager::kDidPlayerReviewKey, 1); },
         {{0, false}, {1000, false}}},
        {"a last showing in the future waits",
         prefs(InAppReviewManager::kLastShownTimestampKey, "1767312000"),  // 2026-01-02 00:00
         {{0, false}, {24, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Saved values and the manager's cached limits both have to go, or one case would pace the
        // next.
        engine::Preferences::Instance().DeleteAll();
        InAppReviewManager::ResetForTests();
        Remote({});
        // Runs after the resets above, which would otherwise wipe the values it sets.
        c.before();
        for (const auto& s : c.steps) {
            SCOPED_TRACE(s.hours);
            Hours(s.hours);
            EXPECT_EQ(InAppReviewManager::ShouldShowInAppReview(), s.asks);
            // Recorded while the clock stands at this step's hour, which becomes the start of the
            // next interval.
            if (s.shows) InAppReviewManager::IncreaseShowCountAndSave();
        }
    }
    // Once read, a remote limit stays in force for the process even when the key goes.
    engine::Preferences::Instance().DeleteAll();
    InAppReviewManager::ResetForTests();
    Remote({{"inAppReview_MaxShowCount", 1}});
    Hours(0);
    // This question makes the manager read the limit of 1; the later Remote({}) comes without a
    // manager reset, so the limit read here must survive.
    EXPECT_TRUE(InAppReviewManager::ShouldShowInAppReview());
    InAppReviewManager::IncreaseShowCountAndSave();
    Remote({});
    // 100 hours is far beyond the interval, so only the count can refuse. Under the usual limit of
    // three, the answer would be yes.
    Hours(100);
    EXPECT_FALSE(InAppReviewManager::ShouldShowInAppReview());
}

TEST_F(ReviewTest, AShowingIsCountedAndTimedWhenItHappens) {
    InAppReviewManager::IncreaseShowCountAndSave();
    EXPECT_EQ(Events(), std::vector<std::string>{"rec:LogEvent rating_impression +1"});
    EXPECT_EQ(Impression(), 1);
    // No save is requested in between, so the count and time read next must have been written by
    // the showing itself.
    engine::Preferences::Bind(dir_ / "prefs.json");  // what reached the disk
    EXPECT_EQ(InAppReviewManager::CurrentReviewShowCount(), 1);
    EXPECT_EQ(InAppReviewManager::LastShownReviewTimestamp(), engine::DateTime::UtcNow().ToUnixSeconds());
    InAppReviewManager::OnPlayerRefusedReview();
    EXPECT_EQ(Events().back(), "rec:LogEvent rating_no +1");
    // A refusal reports the number of the showing it answers and does not raise it.
    EXPECT_EQ(Impression(), 1);
}

TEST_F(ReviewTest, TheStoresFlowMarksThePlayerOnlyWhenItCompletes) {
    // `error` is the text expected in the error log, or null when there is no such check.
    // `launched` says whether the store's launch step was reached, which differs from `reviewed`
    // when the launch itself fails.
    struct Case {
        const char* name;
        SimStoreReviewService::Step request;
        SimStoreReviewService::Step launch;
        bool reviewed;
        const char* error;
        bool launched;
    };
    // With no store the request fails first, so the launch is never tried although it is scripted
    // to succeed.
    const Case cases[] = {
        {"completed", {SimOutcome::Success(0.2)}, {SimOutcome::Success(0.5)}, true, nullptr, true},
        {"no store",
         {SimOutcome::Failure(0), ReviewErrorCode::StoreNotFound},
         {SimOutcome::Success()},
         false,
         "StoreNotFound",
         false},
        {"launch failed",
         {SimOutcome::Success()},
         {SimOutcome::Failure(0), ReviewErrorCode::LaunchFailed},
         false,
         "LaunchFailed",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Also clears the saved count and review flag; every case then expects impression number
        // 1.
        engine::Preferences::Instance().DeleteAll();
        events_.clear();
        log_->Clear();
        // Capturing starts afresh, so launches journaled by an earlier case are not counted again.
        engine::Journal::StartCapture();
        // Supplies the impression that takes index 0 of the events, leaving the yes event at index
        // 1.
        InAppReviewManager::IncreaseShowCountAndSave();
        store_ = SimStoreReviewService::Create({.request = c.request, .launch = c.launch});
        services::PlayerServices::SetStoreReview(store_);
        auto& host = engine::GameObject::Create("Host").AddComponent<Host>();
        auto flow = host.StartCoroutine(InAppReviewManager::ShowNativeReviewRoutine());
        // The frame limit turns a flow that never ends into a failed check instead of a hang.
        for (int i = 0; i < 120 && flow.IsRunning(); ++i)
            Frame();
        EXPECT_FALSE(flow.IsRunning());
        // Holds in all three cases: the yes event records the player's choice, not the store's
        // success.
        EXPECT_EQ(Events()[1], "rec:LogEvent rating_yes +1");
        EXPECT_EQ(Impression(), 1);
        EXPECT_EQ(InAppReviewManager::PlayerReviewedApp(), c.reviewed);
        int launches = 0;
        for (const auto& line : engine::Journal::Captured())
            launches += line.find("\"kind\":\"review.launch\"") != std::string::npos ? 1 : 0;
        EXPECT_EQ(launches, c.launched ? 1 : 0);
        if (c.error) {
            EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, c.error));
        }
        engine::GameObject::DestroyImmediate(host.gameObject());
    }
}

}  // namespace
