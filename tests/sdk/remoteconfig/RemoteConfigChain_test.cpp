/*
 * Drives the start-up chain of remote configuration against simulated services: the dependency
 * gate, a first activation, the pre-fetch hooks, the fetch, a second activation and the update
 * listener. A test scripts the simulation, installs defaults, opens the gate and steps frames
 * until the manager is ready, then examines values, log and journal. That order matters, because
 * scripting replaces the simulated service and the manager is created on first use. Further tests
 * break single steps, quit halfway, refresh by hand or swap the remote provider.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "RemoteConfigFixture.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/storage/Settings.h"
#include "sdk/remoteconfig/IRemoteConfigProviderExtensions.h"

using engine::LogLevel;
using services::SimOutcome;
using Zendrel::RemoteConfig::IRemoteConfigProviderExtensions;
using Zendrel::RemoteConfig::RemoteConfigManager;
using Ext = IRemoteConfigProviderExtensions;

namespace {

// Adds the usual manager set-up and a way to measure the time between journal records.
class ChainTest : public RemoteConfigTest {
  protected:
    // The manager of the program: defaults installed, remote provider from the composition root.
    RemoteConfigManager& Make() {
        // The first call creates the manager, so scripts, hooks and a provider factory have to be
        // in place before it.
        auto& manager = Manager::Instance();
        manager.SetDefaultValues(Defaults({{"camera_type", "TopDown"}, {"stamina_enabled", true}}));
        return manager;
    }
    // Gives the time stamp of the record at that index among those of one kind, or -1.0 when there
    // are too few.
    double TimeOf(const std::string& kind, size_t index = 0) const {
        auto lines = Journaled(kind);
        return lines.size() > index ? lines[index]["t"].get<double>() : -1.0;
    }
};

// Follows one successful start from defaults to remote values and fixes the exact order of the
// service calls.
TEST_F(ChainTest, RemoteValuesAnswerOnceFetchedAndActivated) {
    // "remote_only" has no default, so reading 7 proves that the value came from the service.
    Script({{"camera_type", "Chase"}, {"remote_only", "7"}});
    auto& manager = Make();
    // Before the gate opens, look-ups already work and answer from the defaults.
    EXPECT_EQ(Ext::GetString(manager, "camera_type", "x"), "TopDown");
    StartGate();
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(Ext::GetString(manager, "camera_type", "x"), "Chase");
    EXPECT_EQ(Ext::GetInt(manager, "remote_only", 0), 7);
    EXPECT_TRUE(Ext::GetBool(manager, "stamina_enabled", false));  // missing remotely: the default
    EXPECT_EQ(Ext::GetInt(manager, "nowhere", -1), -1);
    EXPECT_EQ(remote_->ListenerCount(), 1u);
    // The whole journal is compared, so an extra, missing or reordered call fails. Activation
    // appears on both sides of the fetch, since fetched values take effect only once activated.
    EXPECT_EQ(JournalKinds(),
              (std::vector<std::string>{"platform.check_dependencies", "remote_config.activate",
                                        "remote_config.fetch", "remote_config.activate",
                                        "remote_config.add_update_listener"}));
    // The start-up fetch passes 43200 seconds, which is 12 hours; a manual refresh passes 0.
    EXPECT_EQ(Journaled("remote_config.fetch")[0]["minimumCacheAgeSeconds"], 43200.0);
    EXPECT_EQ(log_->Count(LogLevel::Exception), 0u);
}

TEST_F(ChainTest, GateThatNeverOpensKeepsDefaultsAndTheManagerNotReady) {
    Script({{"camera_type", "Chase"}});
    // Set before StartGate, which is what begins the dependency check.
    platform_->SetStatus(services::DependencyStatus::Missing);
    auto& manager = Make();
    StartGate();
    // A fixed 600 frames, because waiting for readiness would have no end to wait for.
    Run(10.0);
    EXPECT_FALSE(manager.IsInitialized());
    EXPECT_EQ(Ext::GetString(manager, "camera_type", "x"), "TopDown");
    EXPECT_EQ(remote_->FetchCalls(), 0);
    // Exactly one error over all those frames: the failure is reported once, not on each frame.
    EXPECT_EQ(log_->Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "Failed to initialize Firebase. DependencyStatus = Missing"));
}

// One failing step: its exception names the step, the manager still becomes ready, and look-ups answer the
// defaults because no snapshot was taken.
struct FailureCase {
    const char* name;
    // Queues the outcomes that make one step fail; it gets the simulation after the server values
    // are scripted.
    std::function<void(services::SimRemoteConfigService&)> script;
    // Compared with the whole logged message, step name and error code included.
    const char* message;
};

// Joins the chain helpers with the table of failing steps.
class ChainFailureTest : public ChainTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(ChainFailureTest, LogsTheStepAndEndsReadyWithoutRemoteValues) {
    Script({{"camera_type", "Chase"}});
    // Must follow Script, which puts a new simulation in remote_; outcomes queued earlier would
    // stay on the old one.
    GetParam().script(*remote_);
    auto& manager = Make();
    StartGate();
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(Ext::GetString(manager, "camera_type", "x"), "TopDown");
    // The listener is added as the last step, so a failure in an earlier one leaves none behind.
    EXPECT_EQ(remote_->ListenerCount(), 0u);
    auto records = log_->Records();
    int exceptions = 0;
    for (const auto& r : records) {
        if (r.level != LogLevel::Exception) continue;
        ++exceptions;
        EXPECT_EQ(r.message, GetParam().message);
        // A substring search, so the type name may carry its namespace.
        EXPECT_NE(r.exceptionType.find("RemoteConfigInitializationException"), std::string::npos);
    }
    // Guards the loop: without any exception record its checks would not run at all.
    EXPECT_EQ(exceptions, 1);
}

// The number in each message is the first argument of Failure, as in Failure(2, ...) giving "error
// code: 2". A fetch that throws at once carries no such code and is reported with 0.
INSTANTIATE_TEST_SUITE_P(
    Steps, ChainFailureTest,
    testing::Values(FailureCase{"FirstActivate",
                                [](auto& s) { s.QueueActivate(SimOutcome::Failure(1, "disk")); },
                                "Failed to initialize: step 'FirstActivate'; Firebase error code: 1"},
                    FailureCase{"FetchOffline",
                                [](auto& s) { s.QueueFetch(SimOutcome::Failure(2, {}, 0.5)); },
                                "Failed to initialize: step 'Fetch'; Firebase error code: 2"},
                    FailureCase{"FetchThrows", [](auto& s) { s.QueueFetch(SimOutcome::ThrowsAtOnce()); },
                                "Failed to initialize: step 'Fetch'; Firebase error code: 0"},
                    FailureCase{"Activate",
                                [](auto& s) {
                                    // Outcomes are used up in order: this success serves the first
                                    // activation, so the failure with code 5 meets the second.
                                    s.QueueActivate(SimOutcome::Success());
                                    s.QueueActivate(SimOutcome::Failure(5));
                                },
                                "Failed to initialize: step 'Activate'; Firebase error code: 5"}),
    [](const testing::TestParamInfo<FailureCase>& param) { return std::string(param.param.name); });

// An exception from a subscriber is treated like a failed service call: it is logged under the
// step "Activate", and the chain goes no further.
TEST_F(ChainTest, FailingActivationSubscriberCountsAsAFailedActivateStep) {
    Script({{"camera_type", "Chase"}});
    auto& manager = Make();
    int later = 0;
    // Registered first on purpose, so that the counting subscriber comes after the one that
    // throws.
    manager.AddOnConfigActivated([](const auto&) { throw std::runtime_error("subscriber broke"); });
    manager.AddOnConfigActivated([&](const auto&) { ++later; });
    StartGate();
    ASSERT_TRUE(RunUntilReady());
    EXPECT_TRUE(log_->Contains(LogLevel::Exception, "Failed to initialize: step 'Activate'"));
    // The throw ends the round of notifications, so later subscribers are not called for this
    // activation.
    EXPECT_EQ(later, 0);
    EXPECT_EQ(remote_->ListenerCount(), 0u);
}

// Quitting is a cancellation, not a failure: the manager becomes ready so that nothing keeps
// waiting for it, and no exception or error is logged.
TEST_F(ChainTest, QuittingDuringTheChainIsSilentAndEndsReady) {
    Zendrel::Core::ApplicationUtils::Initialize();
    Script({{"camera_type", "Chase"}});
    // Lets the first activation pass, so the quit lands in the fetch.
    remote_->QueueActivate(SimOutcome::Success());
    // The fetch takes one second, which leaves it unfinished after the half second run below.
    remote_->QueueFetch(SimOutcome::Success(1.0));
    auto& manager = Make();
    StartGate();
    Run(0.5);  // the fetch is under way
    engine::Application::RunQuitSequence();
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(Ext::GetString(manager, "camera_type", "x"), "TopDown");
    EXPECT_EQ(remote_->ActivateCalls(), 1);  // stopped before the second activation
    EXPECT_EQ(log_->Count(LogLevel::Exception), 0u);
    EXPECT_EQ(log_->Count(LogLevel::Error), 0u);
}

TEST_F(ChainTest, QuittingBeforeTheGateOpensEndsTheWaitSilently) {
    Zendrel::Core::ApplicationUtils::Initialize();
    // The gate neither opens nor fails, so the manager is still waiting for it when the quit
    // arrives.
    platform_->QueueCheck(SimOutcome::NeverAnswers());
    auto& manager = Make();
    StartGate();
    Run(1.0);
    EXPECT_FALSE(manager.IsInitialized());
    engine::Application::RunQuitSequence();
    // At most 30 frames, so the wait must end because of the quit and not through some longer
    // time-out.
    ASSERT_TRUE(RunUntilReady(0.5));
    EXPECT_EQ(remote_->ActivateCalls(), 0);
    // The three counts are added, so a single record at any of these levels fails the test.
    EXPECT_EQ(
        log_->Count(LogLevel::Warning) + log_->Count(LogLevel::Error) + log_->Count(LogLevel::Exception), 0u);
}

// The hooks share one time limit because they run side by side; waiting for them in turn would
// take 6 seconds.
TEST_F(ChainTest, HookThatNeverFinishesDelaysTheFetchByThreeSecondsOnce) {
    // Its result is not set anywhere, so both hooks stay pending. Copies share one state, which is
    // why the lambdas can capture it by value.
    engine::TaskCompletionSource<> never;
    RemoteConfigManager::RegisterPreFetchHook([never] { return never.Task(); });
    RemoteConfigManager::RegisterPreFetchHook([never] { return never.Task(); });  // two: still 3 s, not 6
    Make();
    StartGate();
    // Ten seconds leave room even for two waits in a row, so that mistake would show as a wrong
    // delay and not as a manager that is not ready.
    ASSERT_TRUE(RunUntilReady(10.0));
    // TimeOf takes index 0, which is the first activation, the step just before the hooks.
    const double delay = TimeOf("remote_config.fetch") - TimeOf("remote_config.activate");
    // The tolerance of 0.05 s equals three frames at 60 per second.
    EXPECT_NEAR(delay, 3.0, 0.05);
    // One warning for each of the two hooks, although they time out together.
    EXPECT_EQ(log_->Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(
        log_->Contains(LogLevel::Warning, "[RemoteConfig] Pre-fetch hook timed out; continuing without it."));
}

// Covers the ways a hook can fail: throwing before it returns a task, returning a failed task and
// returning an empty one.
TEST_F(ChainTest, FailingHooksAreLoggedAndDoNotDelayTheFetch) {
    RemoteConfigManager::RegisterPreFetchHook(
        []() -> engine::Task<> { throw std::runtime_error("hook threw"); });
    RemoteConfigManager::RegisterPreFetchHook(
        [] { return engine::FromException(std::make_exception_ptr(std::logic_error("task failed"))); });
    RemoteConfigManager::RegisterPreFetchHook([] { return engine::Task<>(); });
    RemoteConfigManager::RegisterPreFetchHook(nullptr);  // ignored
    Make();
    StartGate();
    ASSERT_TRUE(RunUntilReady());
    // Under 0.1 s, or six frames, so the chain did not sit out the three-second limit.
    EXPECT_LT(TimeOf("remote_config.fetch") - TimeOf("remote_config.activate"), 0.1);
    // Four registrations but three errors: the null hook is dropped without a record.
    EXPECT_EQ(log_->Count(LogLevel::Error), 3u);
    EXPECT_TRUE(log_->Contains(LogLevel::Error,
                               "[RemoteConfig] Pre-fetch hook failed: std::runtime_error: hook threw"));
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "task failed"));
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "returned no task"));
}

TEST_F(ChainTest, HookRegisteredAfterTheStartCopiedItsListIsNotRun) {
    int early = 0, late = 0;
    // Keeps the chain in its hook phase until the test completes it by hand.
    engine::TaskCompletionSource<> slow;
    RemoteConfigManager::RegisterPreFetchHook([&, slow] {
        ++early;
        return slow.Task();
    });
    Make();
    StartGate();
    // Half a second is enough to start the hook and well short of the three-second limit.
    Run(0.5);
    // Proves that the hooks have started, without which the next registration would not be late.
    ASSERT_EQ(early, 1);
    RemoteConfigManager::RegisterPreFetchHook([&] {
        ++late;
        return engine::CompletedTask();
    });
    // Releases the chain through the copy of the source held by the hook, so the fetch goes on
    // without a time-out.
    slow.SetResult();
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(late, 0);
}

// A timed-out hook is abandoned, not cancelled: its request stays open and may still succeed
// later.
TEST_F(ChainTest, LateCustomSignalReplyCompletesQuietlyAfterTheHookTimedOut) {
    Zendrel::RemoteConfig::CustomSignalsBridge::EnsureReceiver();
    // Five seconds is longer than the three granted to hooks, so the chain moves on first.
    signals_->QueueReply(SimOutcome::Success(5.0));
    // Kept outside the hook so that the task can be examined after the chain has let go of it.
    engine::Task<> sent;
    RemoteConfigManager::RegisterPreFetchHook([&] {
        sent = Manager::Instance().SetCustomSignalsAsync({{"session_count", 3}});
        return sent;
    });
    Make();
    StartGate();
    // Ready at about 3 s, inside this limit of 4 s but before the reply at 5 s.
    ASSERT_TRUE(RunUntilReady(4.0));
    EXPECT_FALSE(sent.IsCompleted());
    EXPECT_EQ(log_->Count(LogLevel::Warning), 1u);  // the time-out
    // From about 3 s this runs to about 5.5 s, past the reply.
    Run(2.5);
    EXPECT_TRUE(sent.IsCompletedSuccessfully());
    // Still the one time-out warning: the late reply added none.
    EXPECT_EQ(log_->Count(LogLevel::Warning), 1u);
    // The integer 3 is sent as a JSON number, without quotes.
    EXPECT_EQ(signals_->Requests().at(0).signalsJson, "{\"session_count\":3}");
}

// While the gate is unanswered there is no client to fetch with, so the call returns a completed
// task instead of waiting or failing.
TEST_F(ChainTest, ManualRefreshBeforeTheClientIsTakenDoesNothing) {
    platform_->QueueCheck(SimOutcome::NeverAnswers());
    auto& manager = Make();
    StartGate();
    auto refresh = manager.FetchAndActivateAsync();
    EXPECT_TRUE(refresh.IsCompletedSuccessfully());
    EXPECT_EQ(remote_->FetchCalls(), 0);
}

// The chain activates twice, yet subscribers hear of it once per start, after the fetch; a manual
// refresh adds one more call.
TEST_F(ChainTest, ManualRefreshFetchesAtOnceAndRaisesActivationOnce) {
    Script({{"camera_type", "Chase"}}, {{"service_default", "d"}});
    auto& manager = Make();
    // One list per subscriber, to show that both are notified and not just the first.
    std::vector<std::map<std::string, std::string>> first, second;
    manager.AddOnConfigActivated([&](const auto& values) { first.push_back(values); });
    manager.AddOnConfigActivated([&](const auto& values) { second.push_back(values); });
    StartGate();
    ASSERT_TRUE(RunUntilReady());
    ASSERT_EQ(first.size(), 1u);
    // Every activated value, the service's own in-app defaults included; reads of those answer not found.
    EXPECT_EQ(first[0],
              (std::map<std::string, std::string>{{"camera_type", "Chase"}, {"service_default", "d"}}));
    EXPECT_EQ(Ext::GetString(manager, "service_default", "mine"), "mine");

    // Changes the values inside the running simulation. Script would install a new one that the
    // manager does not hold.
    remote_->SetServerValues({{"camera_type", "Orbit"}});
    auto refresh = manager.FetchAndActivateAsync();
    Frames(4);
    ASSERT_TRUE(refresh.IsCompletedSuccessfully());
    EXPECT_EQ(Ext::GetString(manager, "camera_type", "x"), "Orbit");
    EXPECT_EQ(first.size(), 2u);
    EXPECT_EQ(second.size(), 2u);
    // The last fetch in the journal is the manual one; an age of 0 asks for values from the
    // server, not from the cache.
    EXPECT_EQ(Journaled("remote_config.fetch").back()["minimumCacheAgeSeconds"], 0.0);

    // A failed refresh goes to the caller and leaves the snapshot as it was.
    remote_->QueueFetch(SimOutcome::Failure(2));
    auto failed = manager.FetchAndActivateAsync();
    Frames(4);
    EXPECT_TRUE(failed.IsFaulted());
    (void)failed.Exception();
    // The failed fetch is not followed by an activation, so the earlier values stay readable.
    EXPECT_EQ(Ext::GetString(manager, "camera_type", "x"), "Orbit");
}

// Remote values arrive as texts and convert by other rules than those of the dictionary provider,
// which rejects out-of-range integers and the text "yes".
TEST_F(ChainTest, RemoteReadsConvertOrFallThroughToTheDefaults) {
    Script({{"wide", "4294967297"}, {"text", "abc"}, {"ratio", "0.25"}, {"flag", "yes"}});
    auto& manager = Manager::Instance();
    // Installs its own defaults instead of calling Make: the key "text" needs a number to fall
    // back on when "abc" does not convert.
    manager.SetDefaultValues(Defaults({{"text", 5}}));
    StartGate();
    ASSERT_TRUE(RunUntilReady());
    // 4294967297 is 2^32 + 1, and its lower 32 bits are 1; the 64-bit read below gives it whole.
    EXPECT_EQ(Ext::GetInt(manager, "wide", 0), 1);
    EXPECT_EQ(Ext::GetLong(manager, "wide", 0), 4294967297LL);
    EXPECT_EQ(Ext::GetInt(manager, "text", -1), 5);  // not a number remotely: logged, then the default
    // The one record comes from "text"; the narrowed read of "wide" logged nothing.
    EXPECT_EQ(log_->Count(LogLevel::Exception), 1u);
    EXPECT_FLOAT_EQ(Ext::GetFloat(manager, "ratio", 0.0f), 0.25f);
    EXPECT_TRUE(Ext::GetBool(manager, "flag", false));
}

// A notice reports that something changed on the server; the values themselves change with the
// next fetch and activation.
TEST_F(ChainTest, UpdateNoticesReachTheProviderButChangeNoValue) {
    Script({{"camera_type", "Chase"}});
    auto& manager = Make();
    StartGate();
    ASSERT_TRUE(RunUntilReady());
    auto remote = manager.FindFirebaseProvider();
    ASSERT_TRUE(remote);
    std::vector<Zendrel::RemoteConfig::RemoteConfigUpdate> updates;
    remote->OnConfigUpdate = [&](const auto& update) { updates.push_back(update); };
    remote_->SetServerValues({{"camera_type", "Orbit"}});
    // The first number is an error code: 0 delivers the changed keys, while 4 delivers an error
    // and no keys.
    remote_->PushUpdate({0, {"camera_type"}});
    remote_->PushUpdate({4, {"ignored"}});
    // Both notices arrive within this one frame and in the order they were pushed.
    Frame();
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[0].UpdatedKeys, std::vector<std::string>{"camera_type"});
    EXPECT_FALSE(updates[0].Error);
    EXPECT_TRUE(updates[1].UpdatedKeys.empty());
    ASSERT_TRUE(updates[1].Error);
    // An exception_ptr gives no access to its content, so it has to be rethrown to read the text.
    try {
        std::rethrow_exception(updates[1].Error);
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "UpdateStreamError");
    }
    EXPECT_EQ(Ext::GetString(manager, "camera_type", "x"), "Chase");
}

// The listener is removed within the quit sequence itself; no frame runs between the quit and the
// check.
TEST_F(ChainTest, ProviderStopsListeningWhenTheQuitTokenFires) {
    Zendrel::Core::ApplicationUtils::Initialize();
    Make();
    StartGate();
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(remote_->ListenerCount(), 1u);
    engine::Application::RunQuitSequence();
    EXPECT_EQ(remote_->ListenerCount(), 0u);
}

TEST_F(ChainTest, ManagerWithoutARemoteProviderIsReadyAtOnceAndSendsNoSignals) {
    // A manager of the test's own, not the shared instance, so the test steps a frame by hand:
    // RunUntilReady asks the shared one.
    RemoteConfigManager manager(Defaults({{"k", 1}}), nullptr);
    Frame();
    EXPECT_TRUE(manager.IsInitialized());
    EXPECT_EQ(Ext::GetInt(manager, "k", 0), 1);
    // With no remote provider there is nobody to send to, so the task is complete at once and no
    // request is made.
    auto send = manager.SetCustomSignalsAsync({{"a", 1}});
    EXPECT_TRUE(send.IsCompletedSuccessfully());
    EXPECT_TRUE(signals_->Requests().empty());
    EXPECT_FALSE(manager.FindFirebaseProvider());
}

// The gate is not started here: a manager whose remote provider is the dictionary becomes ready
// without it.
TEST_F(ChainTest, CompositionRootGivesTestsTheirOwnRemoteProvider) {
    auto fake = std::make_shared<Zendrel::RemoteConfig::Providers::DictionaryRemoteConfigProvider>(
        Defaults({{"camera_type", "Fake"}}));
    // Has to come before Make, because the manager gets its remote provider when it is created.
    Zendrel::RemoteConfig::RemoteConfigComposition::SetRemoteProviderFactory([fake] { return fake; });
    auto& manager = Make();
    EXPECT_EQ(Ext::GetString(manager, "camera_type", "x"), "Fake");
    Frame();
    EXPECT_TRUE(manager.IsInitialized());
    // The remote provider stands first in the list, which is why "Fake" wins over the default
    // "TopDown".
    EXPECT_EQ(manager.GetProviders()->RegisteredProviders().front(), fake);
}

TEST_F(ChainTest, SettingsRecordDecidesWhetherTheManagerIsMadeAtStartUp) {
    // The settings folder is shared by the whole process, so it is saved here and put back at the
    // end.
    const auto previousFolder = engine::Settings::Folder();
    engine::Settings::SetFolder(folder_);
    Manager::RuntimeInitialize();
    // Gives a creation put off to a later frame the chance to happen before the check.
    Frames(2);
    EXPECT_FALSE(Manager::InstanceExists());  // no record: the first user makes it
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // next call reads it.
    std::ofstream(folder_ / "RemoteConfigSettings.json") << R"({"initializeOnLoad": false})";
    Manager::RuntimeInitialize();
    Frames(2);
    EXPECT_FALSE(Manager::InstanceExists());
    // Opening the file again truncates it, so the new record replaces the old one.
    std::ofstream(folder_ / "RemoteConfigSettings.json") << R"({"initializeOnLoad": true})";
    Manager::RuntimeInitialize();
    Frames(2);
    EXPECT_TRUE(Manager::InstanceExists());
    engine::Settings::SetFolder(previousFolder);
}

}  // namespace
