/*
 * Checks the simulated analytics, attribution, collector and user id services against the scripts
 * that drive them. Each test builds a simulation from JSON, directly or through the shared
 * registry, calls it, and lets simulated time pass so that scripted delays, failures and silences
 * take effect. Outcomes are read from returned tasks, callbacks and the journal, which also shows
 * what must not be written down.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "SimFixture.h"
#include "engine/core/MainThread.h"
#include "services/AnalyticsServices.h"
#include "services/SimAnalyticsService.h"
#include "services/SimAttributionService.h"
#include "services/SimCollectorNative.h"
#include "services/SimUserIdsNative.h"

using services::AnalyticsServices;
using services::ServicesConfig;
using services::SimOutcome;
using Json = nlohmann::ordered_json;

namespace {

// The registry is static, so it is reset on both sides of each test; a simulation left in it would
// carry its script into the next one.
class AnalyticsSimsTest : public SimTest {
  protected:
    void SetUp() override {
        SimTest::SetUp();
        AnalyticsServices::Reset();
    }
    void TearDown() override {
        AnalyticsServices::Reset();
        SimTest::TearDown();
    }
};

TEST_F(AnalyticsSimsTest, TheRegistryBuildsEachSimulationFromItsSection) {
    // The config has to be set before the registry is first asked, because each simulation is
    // built from its section at that point and then kept.
    ServicesConfig::Set(
        Json::parse(R"({"analytics": {"instanceId": "abc"}, "collector": {"deviceId": "dev-1"}})"));
    auto analytics = AnalyticsServices::Analytics();
    EXPECT_EQ(AnalyticsServices::Analytics(), analytics);  // made once
    auto query = analytics->GetAnalyticsInstanceIdAsync();
    Frame();
    EXPECT_EQ(query.Result(), "abc");
    EXPECT_EQ(AnalyticsServices::CollectorNative()->GetDeviceId(), "dev-1");
    auto replacement = services::SimCollectorNative::Create();
    AnalyticsServices::SetCollectorNative(replacement);
    EXPECT_EQ(AnalyticsServices::CollectorNative(), replacement);
    AnalyticsServices::Reset();
    // Reset drops the replacement too, and the next request builds another instance.
    EXPECT_NE(AnalyticsServices::CollectorNative(), replacement);
}

TEST_F(AnalyticsSimsTest, TheAnalyticsServiceJournalsTypedParametersAndScriptsItsInstanceId) {
    auto sim = services::SimAnalyticsService::Create(services::SimAnalyticsService::Script::FromJson(
        Json::parse(R"({"instanceIdAnswer": {"outcome": "failure", "error": "offline"}, "calls": {}})")));
    // An integer, a fraction and a string, to show that the journal keeps their types: 3 is
    // written as a number, not as "3".
    sim->LogEvent("battle_play", {{"stage", int64_t{3}}, {"speed", 1.5}, {"car", std::string("Carro-3")}});
    sim->SetUserProperty("session_count", "2");
    auto failed = sim->GetAnalyticsInstanceIdAsync();
    // Queued after the first request, so that one still gets the scripted failure and only the
    // next is left without an answer.
    sim->QueueInstanceIdAnswer(SimOutcome::NeverAnswers());
    auto pending = sim->GetAnalyticsInstanceIdAsync();
    Run(1.0);
    EXPECT_TRUE(failed.IsFaulted());
    (void)failed.Exception();
    EXPECT_FALSE(pending.IsCompleted());
    auto lines = Journaled("analytics.log_event");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["parameters"].dump(), R"({"stage":3,"speed":1.5,"car":"Carro-3"})");
    EXPECT_EQ(Journaled("analytics.set_user_property")[0]["value"], "2");
    // Both requests are journaled, including the one that never gets its answer.
    EXPECT_EQ(Journaled("analytics.get_instance_id").size(), 2u);

    sim->SetCallsOutcome(SimOutcome::ThrowsAtOnce("service down"));
    EXPECT_THROW(sim->LogEvent("x"), std::runtime_error);
}

TEST_F(AnalyticsSimsTest, TheAttributionClientInitialisesLateAndAnswersOnItsOwnThread) {
    auto sim = services::SimAttributionService::Create(services::SimAttributionService::Script::FromJson(
        Json::parse(R"({"initializeAfter": 0.5, "answerAfter": 1, "attribution": {"network": "Organic"}})")));
    // Starts as true so that the false expected later can only come from the handler. It is atomic
    // because the handler runs on another thread.
    std::atomic<bool> answeredOnMain{true};
    std::vector<Json> answers;
    sim->RegisterDeviceAttributionHandler([&](const Json& info) {
        answeredOnMain = engine::MainThread::IsMainThread();
        answers.push_back(info);
    });
    // Total time goes 0.4 s, 0.6 s, 1.6 s: before the start at 0.5, after it but without an
    // answer, and finally with one.
    Run(0.4);
    EXPECT_FALSE(sim->IsInitialized());
    Run(0.2);
    EXPECT_TRUE(sim->IsInitialized());
    EXPECT_TRUE(answers.empty());
    Run(1.0);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], Json({{"network", "Organic"}}));
    EXPECT_FALSE(answeredOnMain);
    EXPECT_EQ(Journaled("attribution.initialized").size(), 1u);
    EXPECT_EQ(Journaled("attribution.answer").size(), 1u);

    sim->SetGlobalProperty("a", "1", true);
    // With false as the last argument, a value already stored under the key stays.
    sim->SetGlobalProperty("a", "2", false);
    EXPECT_EQ(sim->GlobalProperties().at("a"), "1");
}

TEST_F(AnalyticsSimsTest, TheCollectorAnswersItsStartAsScriptedAndNeverJournalsTheKey) {
    const struct {
        const char* section;
        bool ready;
        bool throws;
    } cases[] = {
        {R"({})", true, false},
        {R"({"initialize": {"outcome": "failure"}})", false, false},
        {R"({"initialize": {"outcome": "never"}})", false, false},
        {R"({"initialize": {"outcome": "throw"}})", false, true},
    };
    // The last number is the session timeout in milliseconds, 30 minutes, as the journal check
    // below confirms.
    services::CollectorInitializeArguments arguments{
        "very-secret-key", "https://collector.example", {"crash"}, 15'000, 1'800'000};
    for (const auto& c : cases) {
        auto sim = services::SimCollectorNative::Create(
            services::SimCollectorNative::Script::FromJson(Json::parse(c.section)));
        if (c.throws) {
            EXPECT_THROW(sim->Initialize(arguments), std::runtime_error) << c.section;
        } else {
            // A start scripted never to answer returns false here, just like a failure, instead of
            // blocking the caller.
            EXPECT_EQ(sim->Initialize(arguments), c.ready) << c.section;
        }
    }
    auto lines = Journaled("collector.initialize");
    // One line for each case, the throwing one included, so the call is journaled even when it
    // ends in an exception.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["hasApiKey"], true);
    EXPECT_EQ(lines[0]["sessionTimeoutMillis"], 1'800'000);
    // Searches every captured line, not just the collector's own, so the key may not slip into
    // another entry either.
    for (const auto& line : engine::Journal::Captured())
        EXPECT_EQ(line.find("very-secret-key"), std::string::npos);
}

TEST_F(AnalyticsSimsTest, TheUserIdHelperAnswersRefusesNeverAnswersOrFails) {
    auto sim =
        services::SimUserIdsNative::Create(services::SimUserIdsNative::Script::FromJson(Json::parse(R"({
        "appSetId": {"value": "app-set", "latency": 0.5},
        "playGamesPlayerId": {"outcome": "failure"},
        "androidId": {"outcome": "throw", "error": "no android id"}})")));
    std::vector<std::string> answers;
    std::atomic<int> offMain{0};
    // Runs off the main thread, hence the atomic counter; both answers are expected to raise it.
    auto listener = [&](const std::string& value) {
        if (!engine::MainThread::IsMainThread()) ++offMain;
        answers.push_back(value);
    };
    sim->GetAppSetId(listener);
    sim->GetPlayGamesPlayerId(listener);
    EXPECT_TRUE(answers.empty());  // never inside the call
    // Only the refusal has arrived by now, as an empty string. The id asked for first has a
    // latency of 0.5 s and comes second, once 0.6 s have passed in total.
    Run(0.2);
    EXPECT_EQ(answers, std::vector<std::string>{""});
    Run(0.4);
    EXPECT_EQ(answers, (std::vector<std::string>{"", "app-set"}));
    EXPECT_EQ(offMain.load(), 2);
    // This id is returned directly and not through a listener, so its scripted error surfaces as
    // an exception at the call.
    EXPECT_THROW(sim->GetAndroidId(), std::runtime_error);

    auto silent = services::SimUserIdsNative::Create(
        services::SimUserIdsNative::Script::FromJson(Json::parse(R"({"appSetId": {"outcome": "never"}})")));
    silent->GetAppSetId(listener);
    Run(2.0);
    // The unanswered request stays pending and adds nothing to `answers`, however long the time
    // runs.
    EXPECT_EQ(silent->PendingCount(), 1u);
    // Without a section for this id in the script, the simulation falls back to a fixed value.
    EXPECT_EQ(silent->GetAndroidId(), "9774d56d682e549c");
}

}  // namespace
