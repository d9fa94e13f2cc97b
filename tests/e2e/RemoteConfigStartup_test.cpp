/*
 * Tests how remote configuration starts, at two levels. The first group launches the whole program
 * with simulated services and reads the order and outcome of the steps from its journal:
 * dependency check, activation of stored values, fetch, second activation, update listener. The
 * second group runs the startup hooks inside the test process and asks the manager for values
 * before and after the fetch. Look-ups there pass a fallback that differs from the expected answer
 * where it matters, so a missing key cannot pass for a default.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "engine/core/Application.h"
#include "engine/text/DateTime.h"
#include "game/foundation/RemoteConfig.h"
#include "sdk/core/DateTimeRange.h"
#include "sdk/remoteconfig/IRemoteConfigProviderExtensions.h"
#include "sdk/remoteconfig/RemoteConfigFixture.h"

using Json = nlohmann::ordered_json;
using Zendrel::Core::DateTimeRange;
using Ext = Zendrel::RemoteConfig::IRemoteConfigProviderExtensions;

namespace {

// ---- The program, headless, with the simulated services of its --services file --------------------------

std::vector<Json> Lines(const ProgramRun& run, const std::string& kind) {
    // Filters the journal of the latest run by kind, keeping its order, so index 0 is the first
    // event of that kind.
    std::vector<Json> out;
    for (const auto& line : run.journalLines()) {
        Json json = Json::parse(line);
        if (json["kind"] == kind) out.push_back(std::move(json));
    }
    return out;
}

// Both the level and the whole message must match exactly; part of a message is not enough.
bool Logged(const ProgramRun& run, const std::string& level, const std::string& message) {
    for (const auto& line : Lines(run, "log")) {
        if (line["level"] == level && line["message"] == message) return true;
    }
    return false;
}

// Takes the services as JSON text and writes them anew on each call, so one folder can see
// different services from launch to launch.
int RunWith(ProgramRun& run, const std::string& services, std::vector<std::string> args) {
    run.Write("services.json", services);
    args.insert(args.end(), {"--services", (run.dir() / "services.json").string()});
    return run.Run(args);
}

TEST(RemoteConfigStartupTest, HeadlessRunFetchesAndActivatesTheScriptedValues) {
    const std::string services =
        R"({"remoteConfig": {"values": {"camera_type": "Chase"}, "fetch": {"latency": 0.5}}})";
    // The second object is a separate new device. Running the first one again would find a fetched
    // result already stored and produce a different journal.
    ProgramRun run, again;
    ASSERT_EQ(RunWith(run, services, {"--max-seconds", "3"}), 0) << run.output();
    auto fetches = Lines(run, "remote_config.fetch");
    ASSERT_EQ(fetches.size(), 1u) << run.journal();
    EXPECT_EQ(fetches[0]["outcome"], "fetched");
    // This is twelve hours in seconds, the age that the next test checks across launches.
    EXPECT_EQ(fetches[0]["minimumCacheAgeSeconds"], 43200.0);
    EXPECT_EQ(Lines(run, "remote_config.activate").size(), 2u);  // last launch's values, then the new fetch
    EXPECT_EQ(Lines(run, "remote_config.add_update_listener").size(), 1u);
    EXPECT_EQ(Lines(run, "platform.check_dependencies").at(0)["status"], "Available");
    // Crash reporting and push messaging started once the gate opened.
    EXPECT_EQ(Lines(run, "crash_reporting.exception").at(0)["message"], "Crashlytics initialized");
    EXPECT_EQ(Lines(run, "push_messaging.subscribe").size(), 2u);
    // The fetched value must also be on disk, where the next launch can find it.
    EXPECT_NE(run.Read("data/remote_config_sim.json").find("Chase"), std::string::npos);
    // No log line of any level is expected from a successful start.
    EXPECT_TRUE(Lines(run, "log").empty()) << run.journal();

    ASSERT_EQ(RunWith(again, services, {"--max-seconds", "3"}), 0) << again.output();
    EXPECT_EQ(run.journal(), again.journal());
}

TEST(RemoteConfigStartupTest, TwelveHourCacheAgeHoldsAcrossLaunches) {
    ProgramRun run;
    // Launches on the same folder each time and returns the outcome of the first fetch, or "none"
    // if there was no fetch. The check inside is an EXPECT because an ASSERT returns without a
    // value and would not compile in a lambda that returns a string.
    auto launch = [&](const std::string& clock, const std::string& value) {
        EXPECT_EQ(RunWith(run, R"({"remoteConfig": {"values": {"k": ")" + value + R"("}}})",
                          {"--clock", clock, "--max-seconds", "1"}),
                  0)
            << run.output();
        auto fetches = Lines(run, "remote_config.fetch");
        return fetches.empty() ? std::string("none") : fetches[0]["outcome"].get<std::string>();
    };
    EXPECT_EQ(launch("2026-03-01T10:00:00Z", "first"), "fetched");
    // One hour after the first fetch the stored values are still young enough, so the new value is
    // not taken, as the next check on the file confirms.
    EXPECT_EQ(launch("2026-03-01T11:00:00Z", "second"), "cached");
    EXPECT_EQ(run.Read("data/remote_config_sim.json").find("second"), std::string::npos);
    // This is twelve and a half hours after the first fetch but only eleven and a half after the
    // cached answer. A fetch here shows that the age counts from the last real fetch and that a
    // cached answer does not renew it.
    EXPECT_EQ(launch("2026-03-01T22:30:00Z", "third"), "fetched");
    EXPECT_NE(run.Read("data/remote_config_sim.json").find("third"), std::string::npos);
}

TEST(RemoteConfigStartupTest, FailingDependencyCheckLogsItsStatusAndNothingIsFetched) {
    ProgramRun run;
    ASSERT_EQ(RunWith(run, R"({"platform": {"dependencyStatus": "Missing"}})", {"--max-seconds", "2"}), 0)
        << run.output();
    // The status from the services file must appear in the message, and the steps behind the
    // dependency check must leave no trace in the journal.
    EXPECT_TRUE(Logged(run, "error", "Failed to initialize Firebase. DependencyStatus = Missing"))
        << run.journal();
    EXPECT_TRUE(Lines(run, "remote_config.activate").empty());
    EXPECT_TRUE(Lines(run, "remote_config.fetch").empty());
    EXPECT_TRUE(Lines(run, "crash_reporting.exception").empty());
}

TEST(RemoteConfigStartupTest, FailingFetchLogsTheStepWithItsErrorCode) {
    ProgramRun run;
    ASSERT_EQ(RunWith(run, R"({"remoteConfig": {"fetch": {"outcome": "failure", "errorCode": 2}}})",
                      {"--max-seconds", "2"}),
              0)
        << run.output();
    EXPECT_TRUE(Logged(run, "exception", "Failed to initialize: step 'Fetch'; Firebase error code: 2"))
        << run.journal();
    // The one activation is of the last launch's values, before the fetch. The failed fetch stops
    // the sequence, so there is neither a second activation nor a listener.
    EXPECT_EQ(Lines(run, "remote_config.activate").size(), 1u);
    EXPECT_TRUE(Lines(run, "remote_config.add_update_listener").empty());
}

// ---- The after-first-scene phase in-process, read through RemoteConfigManager ----------------------------

class StartupPhaseTest : public RemoteConfigTest {
  protected:
    // The base fixture is set up first and the game's configuration is reset after it. The reset
    // is repeated in TearDown because this state is global to the process and would otherwise
    // reach the next test.
    void SetUp() override {
        RemoteConfigTest::SetUp();
        ::RemoteConfig::ResetForTests();
    }
    void TearDown() override {
        RemoteConfigTest::TearDown();
        ::RemoteConfig::ResetForTests();
    }
};

TEST_F(StartupPhaseTest, LookUpsAnswerDefaultsThenRemoteValuesWhateverTheHookOrder) {
    using Hook = void (*)();
    // These five hooks are registered for the same load phase, so none of them may depend on
    // running before another. The loop below tries the list forwards and backwards.
    const std::vector<Hook> forward = {
        &::RemoteConfig::InitializeRemoteConfig, &Manager::RuntimeInitialize, &Gate::RuntimeInitialize,
        &Zendrel::Platform::CrashlyticsInitializer::RuntimeInitialize,
        &Zendrel::Platform::CloudMessagingInitializer::InitializeCloudMessaging};
    for (bool reversed : {false, true}) {
        // Resets the SDK so that the second pass does not start with the values the first one
        // fetched.
        ResetSdk();
        // Only two keys get remote values. The offer name is left out on purpose, to show that a
        // default still answers after a fetch.
        Script({{"camera_type", "Chase"}, {"resurrect_cost_initial", "3"}});
        auto hooks = forward;
        if (reversed) std::reverse(hooks.begin(), hooks.end());
        for (Hook hook : hooks)
            engine::Application::RunOnLoad(engine::LoadPhase::AfterSceneLoad, hook);
        engine::Application::RunLoadHooks(engine::LoadPhase::AfterSceneLoad);
        auto& manager = Manager::Instance();
        // The fetch has not finished yet, so the default answers. Getting "x" instead would mean
        // the defaults were not in place.
        EXPECT_EQ(Ext::GetString(manager, "camera_type", "x"), "TopDown") << reversed;
        ASSERT_TRUE(RunUntilReady()) << reversed;
        EXPECT_EQ(Ext::GetString(manager, "camera_type", "x"), "Chase") << reversed;
        // The remote value is the text "3" and is read as a number.
        EXPECT_EQ(Ext::GetInt(manager, "resurrect_cost_initial", 0), 3) << reversed;
        EXPECT_EQ(Ext::GetString(manager, "remote_offer_name", "x"), "SPECIAL OFFER") << reversed;
        Frames(2);
    }
}

TEST_F(StartupPhaseTest, DefaultsTableAnswersEveryKeyOnADeviceThatNeverFetched) {
    // The clock is set before the defaults are built, and the date windows checked below are all
    // expected in this year, 2026.
    clock_->SetUtcTicks(engine::DateTime(2026, 6, 15, 12, 0, 0, engine::DateTimeKind::Utc).Ticks());
    // The manager gets the defaults table and null for its second argument, so no remote values
    // take part in the answers.
    Manager manager(::RemoteConfig::BuildDefaults(), nullptr);
    // The checks below cover all of them: 6 flags, 7 whole numbers, 1 decimal, 9 texts, 2
    // addresses and 5 date windows make 30. A new key needs a new count and a check of its own.
    EXPECT_EQ(::RemoteConfig::BuildDefaults()->size(), 30u);

    struct Flag {
        const char* key;
        bool value;
    };
    for (const Flag& f :
         {Flag{"open_rewarded_video_on_free_chest_opened", false}, Flag{"show_ranking_button", true},
          Flag{"is_ranking_coming_soon", false}, Flag{"auto_select_boosters", true},
          Flag{"stamina_enabled", true}, Flag{"rewarded_ad_search_enabled", false}}) {
        // The fallback is the opposite of the expected value, so a missing key fails whichever way
        // the flag is set.
        EXPECT_EQ(Ext::GetBool(manager, f.key, !f.value), f.value) << f.key;
    }
    struct Number {
        const char* key;
        int32_t value;
    };
    for (const Number& n : {Number{"bosses_before_interstitial", 0}, Number{"matches_before_interstitial", 0},
                            Number{"resurrect_cost_initial", 1}, Number{"resurrect_cost_multiplier", 1},
                            Number{"rewarded_ad_search_poll_interval_ms", 500},
                            Number{"rewarded_ad_search_slow_threshold_ms", 6000},
                            Number{"rewarded_ad_search_timeout_ms", 15000}}) {
        // None of the expected numbers is -1, so that answer would mean the key is missing.
        EXPECT_EQ(Ext::GetInt(manager, n.key, -1), n.value) << n.key;
    }
    EXPECT_FLOAT_EQ(Ext::GetFloat(manager, "car_next_stage_price_multiplier", 0.0f), 3.0f);
    struct Text {
        const char* key;
        const char* value;
    };
    for (const Text& t :
         {Text{"camera_type", "TopDown"}, Text{"remote_offer_name", "SPECIAL OFFER"},
          Text{"ranking_download_cache_duration", "01:00:00"}, Text{"ranking_season_duration", "7.00:00:00"},
          Text{"upgrade_price_factor_per_level", ""}, Text{"car_upgrade_base_prices", ""},
          Text{"car_upgrade_price_override_lists", ""}, Text{"car_buy_prices", ""},
          Text{"car_special_gem_costs", ""}}) {
        // Several defaults are empty texts, and the non-empty fallback tells an empty default from
        // an absent key.
        EXPECT_EQ(Ext::GetString(manager, t.key, "fallback"), t.value) << t.key;
    }
    const auto upload = Ext::GetString(manager, "ranking_upload_url", "").value_or("");
    const auto download = Ext::GetString(manager, "ranking_download_base_url", "").value_or("");
    // Only the scheme and the end of each address are fixed here, so the host can change without
    // touching the test.
    EXPECT_EQ(upload.rfind("https://", 0), 0u);
    EXPECT_TRUE(upload.ends_with("upload-score"));
    EXPECT_EQ(download.rfind("https://", 0), 0u);
    EXPECT_TRUE(download.ends_with("/ranking"));

    struct Window {
        const char* key;
        int startMonth, startDay, endMonth, endDay;
    };
    for (const Window& w :
         {Window{"remote_offer_date_range", 9, 20, 9, 22}, Window{"halloween_date_range", 10, 10, 10, 31},
          Window{"christmas_date_range", 12, 8, 12, 31}, Window{"thanksgiving_date_range", 11, 23, 11, 28},
          Window{"blackfriday_date_range", 11, 23, 11, 25}}) {
        // The fallback is an empty range, which matches none of the windows, so a missing or
        // unreadable entry fails both date checks.
        const auto range = Ext::GetObject(manager, w.key, DateTimeRange{});
        EXPECT_EQ(range.startingTime, engine::DateTime(2026, w.startMonth, w.startDay)) << w.key;
        EXPECT_EQ(range.endingTime, engine::DateTime(2026, w.endMonth, w.endDay)) << w.key;
    }
    // Both ends count, so a window closes at the first moment of its last day.
    const auto halloween = Ext::GetObject(manager, "halloween_date_range", DateTimeRange{});
    EXPECT_TRUE(halloween.IsWithinRange(engine::DateTime(2026, 10, 10)));
    EXPECT_TRUE(halloween.IsWithinRange(engine::DateTime(2026, 10, 31)));
    // Noon on the last day is already outside, because the end is midnight at the start of 31
    // October. The next check covers the other side, one second before the start.
    EXPECT_FALSE(halloween.IsWithinRange(engine::DateTime(2026, 10, 31, 12, 0, 0)));
    EXPECT_FALSE(halloween.IsWithinRange(engine::DateTime(2026, 10, 9, 23, 59, 59)));
}

TEST_F(StartupPhaseTest, EconomyKeyMissingRemotelyReadsAsTheEmptyDefault) {
    // One economy key is given remotely and the other is not, so the two look-ups below test both
    // sources after the same fetch.
    Script({{"car_buy_prices", "{\"3\": 900}"}});
    ::RemoteConfig::InitializeRemoteConfig();
    StartGate();
    ASSERT_TRUE(RunUntilReady());
    auto& manager = Manager::Instance();
    EXPECT_EQ(Ext::GetString(manager, "car_buy_prices", "x"), "{\"3\": 900}");
    // The fetch did not bring this key, so the empty default answers and the caller's "x" is not
    // used.
    EXPECT_EQ(Ext::GetString(manager, "car_special_gem_costs", "x"), "");
}

}  // namespace
