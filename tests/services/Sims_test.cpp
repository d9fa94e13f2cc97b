/*
 * Tests the simulated dependency check, push messaging, custom signals and crash reporting
 * services, along with the message channel and registry around them. Scripts parsed from JSON set
 * the standing behaviour, and queued outcomes override it one call at a time. Answers are delayed,
 * so tests run frames or seconds before checking them. Journal entries confirm what was recorded
 * and that device tokens and stack traces stay out. ReplyCatcher stands in for the scene object
 * that receives native replies by object and method name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimFixture.h"
#include "engine/core/GameObject.h"
#include "services/NativeMessages.h"
#include "services/SimCrashReportingService.h"
#include "services/SimCustomSignalsNative.h"
#include "services/SimPlatformDependencyService.h"
#include "services/SimPushMessagingService.h"
#include "services/SimRemoteConfigService.h"

using engine::LogLevel;
using services::DependencyStatus;
using services::NativeMessages;
using services::Services;
using services::ServicesConfig;
using services::SimOutcome;
using Json = nlohmann::ordered_json;

namespace {

class SimsTest : public SimTest {};

TEST_F(SimsTest, DependencyCheckAnswersTheConfiguredStatusOrFails) {
    // When faults is true the task must fail, and status is then not compared.
    struct Case {
        const char* section;
        bool faults;
        DependencyStatus status;
    };
    // A status may be given by name or by number, as 5 shows. An unknown name falls back to
    // Available with a warning instead of failing the check.
    const Case cases[] = {
        {R"({})", false, DependencyStatus::Available},
        {R"({"dependencyStatus": "Missing"})", false, DependencyStatus::Missing},
        {R"({"dependencyStatus": 5})", false, DependencyStatus::UpdateRequired},
        {R"({"dependencyStatus": "Broken"})", false, DependencyStatus::Available},
        {R"({"check": {"outcome": "failure"}})", true, DependencyStatus::Available},
    };
    for (const auto& c : cases) {
        auto sim = services::SimPlatformDependencyService::Create(
            services::SimPlatformDependencyService::Script::FromJson(Json::parse(c.section)));
        auto task = sim->CheckAndFixDependenciesAsync();
        EXPECT_FALSE(task.IsCompleted()) << c.section;  // never inside the call
        Frame();
        ASSERT_TRUE(task.IsCompleted()) << c.section;
        EXPECT_EQ(task.IsFaulted(), c.faults) << c.section;
        if (!c.faults) {
            EXPECT_EQ(task.Result(), c.status) << c.section;
        } else {
            (void)task.Exception();
        }
    }
    EXPECT_TRUE(log_->Contains(LogLevel::Warning, "unknown status \"Broken\""));
    auto lines = Journaled("platform.check_dependencies");
    // One entry for each case, the failed check included; index 1 is the second case.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1]["status"], "Missing");
}

TEST_F(SimsTest, PushTokenArrivesOnceAfterItsDelayAndIsNeverJournaled) {
    // The token is due at 0.5 seconds and the message at 1. The runs below stop at 0.4, 0.6 and
    // 1.1, on either side of each.
    auto sim = services::SimPushMessagingService::Create(services::SimPushMessagingService::Script::FromJson(
        Json::parse(R"({"token": "secret-device-token", "tokenAfter": 0.5,
                        "messages": [{"after": 1, "id": "m1", "from": "news", "data": {"k": "v"}}]})")));
    std::vector<std::string> tokens, messages;
    sim->SubscribeTokenReceived([&](const std::string& t) { tokens.push_back(t); });
    // A second subscriber gets its own copy of the same token, yet the arrival is journaled once.
    sim->SubscribeTokenReceived([&](const std::string& t) { tokens.push_back(t); });
    const auto messageId = sim->SubscribeMessageReceived(
        [&](const services::PushMessage& m) { messages.push_back(m.messageId); });
    Run(0.4);
    EXPECT_TRUE(tokens.empty());
    Run(0.2);
    EXPECT_EQ(tokens, (std::vector<std::string>{"secret-device-token", "secret-device-token"}));
    Run(0.5);
    EXPECT_EQ(messages, std::vector<std::string>{"m1"});
    sim->Unsubscribe(messageId);
    sim->DeliverMessage({"m2", "news", {}});
    EXPECT_EQ(messages.size(), 1u);

    for (const auto& line : engine::Journal::Captured()) {
        EXPECT_EQ(line.find("secret-device-token"), std::string::npos) << line;
    }
    auto tokenLines = Journaled("push_messaging.token");
    ASSERT_EQ(tokenLines.size(), 1u);
    // Only the length is recorded: "secret-device-token" has 6 + 1 + 6 + 1 + 5 = 19 characters.
    EXPECT_EQ(tokenLines[0]["tokenLength"], 19);
}

// A scene object that takes native replies, as the SDK's receiver does.
class ReplyCatcher : public engine::Behaviour {
  public:
    void Awake() override {
        // The handler holds a raw pointer to this component, so the registration must not outlive
        // it; OnDestroy removes it through the id kept here.
        id = NativeMessages::Register(gameObject(), "OnComplete",
                                      [this](const std::string& p) { payloads.push_back(p); });
    }
    void OnDestroy() override { NativeMessages::Unregister(id); }
    uint64_t id = 0;
    std::vector<std::string> payloads;
};

TEST_F(SimsTest, CustomSignalsHelperAnswersThroughTheReceiverObject) {
    // The object name is the address replies are sent to, so it has to match the name the
    // simulation uses.
    auto& object = engine::GameObject::Create("CustomSignalsBridge");
    auto& catcher = object.AddComponent<ReplyCatcher>();
    auto sim = services::SimCustomSignalsNative::Create(
        services::SimCustomSignalsNative::Script::FromJson(Json::parse(R"({"reply": {"latency": 0.5}})")));
    // The three queued replies serve the first three calls. The fourth finds the queue empty and
    // uses the script's reply, a success after 0.5 seconds.
    sim->QueueReply(SimOutcome::Failure(0, "quota exceeded"));
    sim->QueueReply(SimOutcome::NeverAnswers());
    sim->QueueReply(SimOutcome::ThrowsAtOnce("no activity"));

    sim->SetCustomSignals("{\"a\":1}", 1);
    sim->SetCustomSignals("{\"a\":2}", 2);
    // This outcome throws straight to the caller. The call is still journaled, as the third entry,
    // but does not count among the requests, which gives four entries and three requests.
    EXPECT_THROW(sim->SetCustomSignals("{\"a\":3}", 3), std::runtime_error);
    sim->SetCustomSignals("{\"a\":4}", 4);
    EXPECT_TRUE(catcher.payloads.empty());  // replies come later, never inside the call
    Frames(2);  // answered at the next frame, delivered as a message at the drain after
    // A failed reply is the request id, a bar and the error text; a successful one is the id
    // alone, as with "4" below. Request 2 never answers and leaves no payload.
    EXPECT_EQ(catcher.payloads, std::vector<std::string>{"1|quota exceeded"});
    Run(0.6);
    EXPECT_EQ(catcher.payloads, (std::vector<std::string>{"1|quota exceeded", "4"}));
    EXPECT_EQ(sim->Requests().size(), 3u);
    auto sets = Journaled("custom_signals.set");
    ASSERT_EQ(sets.size(), 4u);
    EXPECT_EQ(sets[0]["signals"], "{\"a\":1}");
    EXPECT_EQ(sets[2]["outcome"], "throw");
}

TEST_F(SimsTest, NativeMessageWithoutAnActiveReceiverIsDroppedWithAWarning) {
    auto& object = engine::GameObject::Create("CustomSignalsBridge");
    auto& catcher = object.AddComponent<ReplyCatcher>();
    object.SetActive(false);
    NativeMessages::Send("CustomSignalsBridge", "OnComplete", "7");
    NativeMessages::Send("Elsewhere", "OnComplete", "8");
    Frame();
    EXPECT_TRUE(catcher.payloads.empty());
    // One warning for the inactive object and one for the name that no object has.
    EXPECT_EQ(log_->Count(LogLevel::Warning), 2u);
    object.SetActive(true);
    // Only "9" arrives afterwards: a message that found no active receiver is dropped, not kept
    // until the object is active again.
    NativeMessages::Send("CustomSignalsBridge", "OnComplete", "9");
    Frame();
    EXPECT_EQ(catcher.payloads, std::vector<std::string>{"9"});
}

TEST_F(SimsTest, RegistryMakesConfiguredSimulationsUnlessTestsInstallTheirOwn) {
    // Must come before the first PlatformDependencies call, because the registry builds the
    // service then and returns the same one afterwards.
    ServicesConfig::Set(Json::parse(R"({"platform": {"dependencyStatus": "Permission"}})"));
    auto made = Services::PlatformDependencies();
    EXPECT_EQ(Services::PlatformDependencies(), made);  // made once
    auto task = made->CheckAndFixDependenciesAsync();
    Frame();
    EXPECT_EQ(task.Result(), DependencyStatus::Permission);

    auto own = services::SimPlatformDependencyService::Create();
    Services::SetPlatformDependencies(own);
    EXPECT_EQ(Services::PlatformDependencies(), own);
    Services::Reset();
    // The test still holds own, so its address cannot be reused and the comparison really shows a
    // different object.
    EXPECT_NE(Services::PlatformDependencies(), own);
    // The services have different types, so their pointers are cast to const void* to fit in one
    // list.
    for (auto* service : {static_cast<const void*>(Services::RemoteConfig().get()),
                          static_cast<const void*>(Services::CrashReporting().get()),
                          static_cast<const void*>(Services::PushMessaging().get()),
                          static_cast<const void*>(Services::CustomSignalsNative().get())}) {
        EXPECT_NE(service, nullptr);
    }
}

TEST_F(SimsTest, CrashReportingKeepsLinesAndReportsButJournalsNoTrace) {
    auto sim = services::SimCrashReportingService::Create();
    sim->Log("Scene changed: Menu");
    sim->LogException("Failure", "it broke", "at /build/path/File.cpp:12");
    EXPECT_EQ(sim->Lines(), std::vector<std::string>{"Scene changed: Menu"});
    ASSERT_EQ(sim->Exceptions().size(), 1u);
    // The full trace stays available on the simulation object, while the journal entry checked
    // below must have no trace member.
    EXPECT_EQ(sim->Exceptions()[0].trace, "at /build/path/File.cpp:12");
    auto reports = Journaled("crash_reporting.exception");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].contains("trace"));
    EXPECT_EQ(Journaled("crash_reporting.log")[0]["message"], "Scene changed: Menu");
}

}  // namespace
