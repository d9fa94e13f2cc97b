/*
 * Checks how the saved session record, the remote configuration signals and the analytics user
 * properties move together. The session hook reads the record, fills in a missing install time,
 * adds one to the count, saves, sends both numbers as signals and then sets them as user
 * properties. Most hook tests start the remote configuration stack, call the hook and run frames
 * until its task ends, with the clock set to kNow so that saved seconds can be compared as exact
 * text. The last tests cover A/B variants reported as one event, and an attribution answer turned
 * into signals followed by a fetch.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "AnalyticsTest.h"
#include "engine/core/Clock.h"
#include "engine/storage/AtomicFile.h"
#include "sdk/analytics/AbTestAttribution.h"
#include "sdk/analytics/SessionSaveDataController.h"

using namespace Zendrel::Analytics;
using Zendrel::RemoteConfig::CustomSignalsBridge;
using Zendrel::RemoteConfig::RemoteConfigManager;
using Json = nlohmann::ordered_json;

namespace {

class SessionsTest : public AnalyticsTest {
  protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        // Unix seconds are scaled to ticks and shifted by kUnixEpochTicks, because the clock is
        // set in ticks that start before 1970. This comes after the base SetUp so that the time
        // set here is the one that stands.
        clock_->SetUtcTicks(engine::kUnixEpochTicks + kNow * engine::kTicksPerSecond);
    }
    // The remote-configuration stack as the program has it, with the bootstrap gate open.
    void StartRemoteConfig() {
        OpenGate();
        CustomSignalsBridge::EnsureReceiver();
        RemoteConfigManager::EnsureInstanceExists();
    }
    // True means only that the task ended within the limit. A faulted task has ended too, so
    // callers check success or failure separately.
    bool Run(engine::Task<>& task) {
        return FramesUntil([&] { return task.IsCompleted(); }, 600);
    }

    static constexpr int64_t kNow = 1'767'268'800;  // 2026-01-01 12:00 UTC
};

// Only whole days count: 86,399 seconds give 0, 86,400 give 1, and 864,005 give 10. An install
// time in the future gives 0 rather than a negative number. In the last row the difference does
// not fit in 64 bits, and the result must stop at INT32_MAX instead of wrapping.
TEST_F(SessionsTest, DaysSinceInstallTable) {
    const struct {
        int64_t install, now;
        int32_t days;
    } cases[] = {
        {kNow - 86'399, kNow, 0}, {kNow - 86'400, kNow, 1}, {kNow - 10 * 86'400 - 5, kNow, 10},
        {kNow + 60, kNow, 0},     {kNow, kNow, 0},          {INT64_MIN, INT64_MAX, INT32_MAX},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnalyticsManager::CalculateDaysSinceInstall(c.install, c.now), c.days) << c.install;
    }
}

// A missing file, a null document and absent or unknown fields are normal and leave defaults
// without a log entry. Broken JSON, a wrong type and a number out of range reset the record to
// zeros and log one exception. 4294967296 is 2^32, which would wrap to 0 in 32 bits, so only the
// log entry shows that it was refused.
TEST_F(SessionsTest, TheSessionFileReadsMissingNullPartialAndBrokenTexts) {
    const struct {
        const char* text;  // null: no file
        int64_t install;
        int32_t count;
        bool logged;
    } cases[] = {
        {nullptr, 0, 0, false},
        {"null", 0, 0, false},
        {R"({"SessionCount": 7})", 0, 7, false},
        {R"({"InstallUnixSeconds": 100, "SessionCount": 2, "Other": true})", 100, 2, false},
        {"{broken", 0, 0, true},
        {R"({"SessionCount": "seven"})", 0, 0, true},
        {R"({"SessionCount": 4294967296})", 0, 0, true},
    };
    for (const auto& c : cases) {
        log_->Clear();
        // Clears what the previous row wrote; otherwise a row without text would not test a
        // missing file.
        std::filesystem::remove(Path("SessionSaveData.json"));
        if (c.text) WriteFile("SessionSaveData.json", c.text);
        SessionSaveDataController controller;
        EXPECT_EQ(controller.SaveData.InstallUnixSeconds, c.install) << (c.text ? c.text : "(none)");
        EXPECT_EQ(controller.SaveData.SessionCount, c.count) << (c.text ? c.text : "(none)");
        EXPECT_EQ(log_->Count(engine::LogLevel::Exception), c.logged ? 1u : 0u)
            << (c.text ? c.text : "(none)");
    }
    SessionSaveDataController controller;
    controller.SaveData = {42, 3};
    EXPECT_TRUE(controller.Save().Wait().ok);
    EXPECT_EQ(ReadFile("SessionSaveData.json"), R"({"InstallUnixSeconds":42,"SessionCount":3})");
    EXPECT_EQ(SessionSaveDataController::SaveFilePath(), Path("SessionSaveData.json"));
}

TEST_F(SessionsTest, ASessionWriteCutShortKeepsTheInstallTime) {
    WriteFile("SessionSaveData.json", R"({"InstallUnixSeconds":1000,"SessionCount":4})");
    SessionSaveDataController controller;
    controller.SaveData.SessionCount = 5;
    // Set after the original file is in place, so the fault hits only the save of count 5. The
    // last check expects the old text with count 4, whole and unchanged.
    engine::AtomicFile::SetFaultForTests(engine::AtomicFile::Fault::DuringTempWrite);
    EXPECT_FALSE(controller.Save().Wait().ok);
    engine::BackgroundWriter::Flush();  // the failure is logged by the write's completion
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "SessionSaveData.json not written"));
    EXPECT_EQ(ReadFile("SessionSaveData.json"), R"({"InstallUnixSeconds":1000,"SessionCount":4})");
}

TEST_F(SessionsTest, TheFirstSessionIsCountedSignalledAndSetAsUserProperties) {
    StartRemoteConfig();
    auto hook = AnalyticsManager::ApplySessionSignalsAsync();
    // No frame is run between the call and this read, so the hook must hand over its write before
    // it first waits for a frame.
    EXPECT_EQ(ReadFile("SessionSaveData.json"), R"({"InstallUnixSeconds":1767268800,"SessionCount":1})");
    ASSERT_TRUE(Run(hook));
    EXPECT_TRUE(hook.IsCompletedSuccessfully());
    ASSERT_EQ(signals_->Requests().size(), 1u);
    EXPECT_EQ(signals_->Requests()[0].signalsJson, R"({"days_since_install":0,"session_count":1})");
    EXPECT_EQ(analytics_->UserProperties().at("days_since_install"), "0");
    EXPECT_EQ(analytics_->UserProperties().at("session_count"), "1");
    EXPECT_EQ(attribution_->GlobalProperties().at("session_count"), "1");
    EXPECT_EQ(AnalyticsManager::Instance().GetEventCount("session_count"), 0);  // not an event
}

TEST_F(SessionsTest, TheSessionRecordIsWrittenOffTheMainThread) {
    StartRemoteConfig();
    // Earlier writes are drained first, so that only the hook's own write is held back.
    engine::BackgroundWriter::Flush();
    engine::BackgroundWriter::HoldForTests(true);
    auto hook = AnalyticsManager::ApplySessionSignalsAsync();
    // The hook went on without waiting for the disk.
    EXPECT_FALSE(std::filesystem::exists(SessionSaveDataController::SaveFilePath()));
    engine::BackgroundWriter::HoldForTests(false);
    EXPECT_EQ(ReadFile("SessionSaveData.json"), R"({"InstallUnixSeconds":1767268800,"SessionCount":1})");
    ASSERT_TRUE(Run(hook));
    // Back to back: the second session's write is still on its way when the third reads the record.
    auto second = AnalyticsManager::ApplySessionSignalsAsync();
    // The third session must see the second's count of 2 even if it is not on disk yet. Reading
    // the old file with 1 would make both sessions save 2 instead of ending at 3.
    auto third = AnalyticsManager::ApplySessionSignalsAsync();
    ASSERT_TRUE(Run(second));
    ASSERT_TRUE(Run(third));
    EXPECT_EQ(ReadFile("SessionSaveData.json"), R"({"InstallUnixSeconds":1767268800,"SessionCount":3})");
}

TEST_F(SessionsTest, ALaterSessionAddsOneAndKeepsTheInstallTime) {
    // An install time of 0 counts as not set: the first session replaces it with kNow, yet still
    // goes from 7 to 8.
    WriteFile("SessionSaveData.json", R"({"InstallUnixSeconds":0,"SessionCount":7})");
    StartRemoteConfig();
    auto first = AnalyticsManager::ApplySessionSignalsAsync();
    ASSERT_TRUE(Run(first));
    EXPECT_EQ(ReadFile("SessionSaveData.json"), R"({"InstallUnixSeconds":1767268800,"SessionCount":8})");

    // Two days later the stored install time is no longer 0, so it is kept, and the signals carry
    // 2 days and session 9.
    clock_->SetUtcTicks(engine::kUnixEpochTicks + (kNow + 2 * 86'400) * engine::kTicksPerSecond);
    auto second = AnalyticsManager::ApplySessionSignalsAsync();
    ASSERT_TRUE(Run(second));
    EXPECT_EQ(signals_->Requests().back().signalsJson, R"({"days_since_install":2,"session_count":9})");
    EXPECT_EQ(analytics_->UserProperties().at("days_since_install"), "2");
}

// Fixes the order of the hook's steps. The record is saved before the signal is sent, so the
// session still counts when the signal is refused, while the user properties come after it and are
// never set.
TEST_F(SessionsTest, ARefusedSignalEndsTheHookBeforeTheUserProperties) {
    StartRemoteConfig();
    signals_->QueueReply(services::SimOutcome::Failure(0, "quota"));
    auto hook = AnalyticsManager::ApplySessionSignalsAsync();
    ASSERT_TRUE(Run(hook));
    EXPECT_TRUE(hook.IsFaulted());
    EXPECT_EQ(analytics_->UserProperties().count("session_count"), 0u);
    EXPECT_EQ(ReadFile("SessionSaveData.json"), R"({"InstallUnixSeconds":1767268800,"SessionCount":1})");
}

TEST_F(SessionsTest, TheRegisteredHookRunsOncePerRemoteConfigurationStart) {
    // Registered before the stack starts, so that the hook is already known when the start reaches
    // it.
    AnalyticsManager::Register();
    StartRemoteConfig();
    ASSERT_TRUE(FramesUntil([] { return RemoteConfigManager::Instance().IsInitialized(); }, 600));
    EXPECT_EQ(ReadFile("SessionSaveData.json"), R"({"InstallUnixSeconds":1767268800,"SessionCount":1})");
    // The user properties are waited for separately, since a finished start does not promise that
    // they are set.
    ASSERT_TRUE(FramesUntil([&] { return analytics_->UserProperties().contains("session_count"); }, 600));
    EXPECT_EQ(JournalOf("custom_signals.set").size(), 1u);
}

// ---- A/B attribution
// ------------------------------------------------------------------------------------------

TEST_F(SessionsTest, AbParametersAreTheKeysAfterThePrefix) {
    // "_abt_" alone is left out because nothing remains for a key, and "abt_b" because it lacks
    // the leading underscore. A null map gives an empty result, not a null one.
    const std::map<std::string, std::string> values{
        {"_abt_a", "1"}, {"_abt_x", "2"}, {"_abt_", "3"}, {"abt_b", "4"}};
    auto parameters = AbTestAttribution::ExtractParameters(&values);
    EXPECT_EQ(*parameters, (AnalyticsParameters{{"a", "1"}, {"x", "2"}}));
    EXPECT_TRUE(AbTestAttribution::ExtractParameters(nullptr)->empty());
}

TEST_F(SessionsTest, TheVariantsOfTheFirstActivationAreReportedOnceToEveryLogger) {
    remote_->SetServerValues({{"_abt_new_shop", "B"}, {"coins_per_km", "3"}});
    StartRemoteConfig();
    auto& manager = AnalyticsManager::Instance();
    auto start = manager.InitializeWithRemoteConfigAsync(&RemoteConfigManager::Instance());
    ASSERT_TRUE(Run(start));
    ASSERT_TRUE(FramesUntil([&] { return attribution_->IsInitialized(); }, 120));
    Frame();
    // This second activation brings the same variant again and must not add a second report.
    auto refresh = RemoteConfigManager::Instance().FetchAndActivateAsync();
    ASSERT_TRUE(Run(refresh));

    std::vector<services::SimAnalyticsService::LoggedEvent> reported;
    for (const auto& event : analytics_->Events()) {
        if (event.name == "ABTestAttribution") reported.push_back(event);
    }
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(*reported[0].parameters,
              (std::vector<services::AnalyticsParameter>{{"new_shop", std::string("B")}}));
    EXPECT_EQ(manager.GetEventCount("ABTestAttribution"), 1);
}

// ---- Attribution to remote configuration
// ----------------------------------------------------------------------

TEST_F(SessionsTest, AnAttributionAnswerBecomesSignalsAndAFreshFetch) {
    StartRemoteConfig();
    ASSERT_TRUE(FramesUntil([] { return RemoteConfigManager::Instance().IsInitialized(); }, 600));
    AnalyticsSettings settings;
    settings.Singular = AnalyticsSettings::SingularSettings{};
    AnalyticsManager manager(Path("counts.data"), settings);
    // Taken once the start is over, so that only a fetch caused by the attribution answer can
    // raise the number.
    const int fetchesBefore = remote_->FetchCalls();

    attribution_->DeliverAttribution(Json{{"network", "Organic"}});
    ASSERT_TRUE(FramesUntil([&] { return remote_->FetchCalls() > fetchesBefore; }, 600));
    ASSERT_FALSE(signals_->Requests().empty());
    EXPECT_EQ(signals_->Requests().back().signalsJson, R"({"sin_network":"Organic"})");
    // A minimum cache age of 0 keeps the fetch from being answered with values cached before the
    // new signals were sent.
    EXPECT_EQ(JournalOf("remote_config.fetch").back()["minimumCacheAgeSeconds"].get<double>(), 0.0);

    // Turned off and on again after the answer: the signals go once more at once, from one subscription.
    manager.SetAttributionAsRemoteConfigCustomSignal(false);
    const size_t sent = signals_->Requests().size();
    manager.SetAttributionAsRemoteConfigCustomSignal(true);
    manager.SetAttributionAsRemoteConfigCustomSignal(true);
    // No frame has run, so the signals went out inside the call. The second "on" adds nothing: a
    // doubled subscription or a repeated send would give sent + 2.
    EXPECT_EQ(signals_->Requests().size(), sent + 1);
}

}  // namespace
