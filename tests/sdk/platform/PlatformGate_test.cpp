/*
 * Checks the hooks that run after the first scene: a gate that asks for the platform's dependency
 * status, and the crash reporting and messaging initializers that wait for it. A test queues or
 * sets the outcome of the check, runs the hooks in some order, lets frames pass, and looks at what
 * reached the recording simulations. Launch plays a restart of the application: the static state
 * and the simulations are new, while the preferences stay, which is what the once-per-version
 * report depends on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/storage/Preferences.h"
#include "sdk/core/IInitializableExtensions.h"
#include "sdk/remoteconfig/RemoteConfigFixture.h"
#include "services/SimCrashReportingService.h"
#include "services/SimPushMessagingService.h"

using engine::LogLevel;
using services::DependencyStatus;
using services::SimOutcome;
using Zendrel::Core::IInitializableExtensions;
using Zendrel::Platform::CloudMessagingInitializer;
using Zendrel::Platform::CrashlyticsInitializer;

namespace {

// The after-first-scene hooks of the platform family, against recording simulations.
class PlatformGateTest : public RemoteConfigTest {
  protected:
    void SetUp() override {
        RemoteConfigTest::SetUp();
        // Bound before Launch and to a file in the test's folder, so that a stored version can be
        // read back from disk.
        engine::Preferences::Bind(folder_ / "prefs.json");
        engine::Application::SetVersion("1.0.0");
        Launch();
    }
    void TearDown() override {
        engine::Preferences::Instance().DeleteAll();
        RemoteConfigTest::TearDown();
    }
    // A new start of the application with the same device (preferences) and app version `version`.
    void Launch(const std::string& version = "1.0.0") {
        // The gate and both initializers keep static state, which would otherwise carry over from
        // the previous start.
        Gate::ResetInstanceForTests();
        CrashlyticsInitializer::ResetForTests();
        CloudMessagingInitializer::ResetForTests();
        engine::Application::SetVersion(version);
        // New simulations start with empty records, so counts refer to the current launch only.
        crash_ = services::SimCrashReportingService::Create();
        push_ = services::SimPushMessagingService::Create();
        services::Services::SetCrashReporting(crash_);
        services::Services::SetPushMessaging(push_);
    }
    // The after-first-scene phase, in the order given.
    void RunPhase(const std::vector<void (*)()>& hooks) {
        // Hooks are plain functions without arguments, called one after another with no frame in
        // between.
        for (auto* hook : hooks)
            hook();
    }

    std::shared_ptr<services::SimCrashReportingService> crash_;
    std::shared_ptr<services::SimPushMessagingService> push_;
};

// Waiters may register before or after the gate's own hook. Both orders must give one report, two
// messaging subscriptions and one call of the probe.
TEST_F(PlatformGateTest, OpenGateStartsEveryWaiterOnceWhateverTheHookOrder) {
    const std::vector<std::vector<void (*)()>> orders = {
        {&Gate::RuntimeInitialize, &CrashlyticsInitializer::RuntimeInitialize,
         &CloudMessagingInitializer::InitializeCloudMessaging},
        {&CloudMessagingInitializer::InitializeCloudMessaging, &CrashlyticsInitializer::RuntimeInitialize,
         &Gate::RuntimeInitialize},
    };
    for (const auto& order : orders) {
        Launch();
        // Forgets the stored version. Otherwise the second order would find its report already
        // sent for this version.
        engine::Preferences::Instance().DeleteAll();
        int probe = 0;
        // Registered before any hook has run, so the gate has to remember it until it opens.
        IInitializableExtensions::RunOnInitialized(Gate::Instance(), [&] { ++probe; });
        RunPhase(order);
        EXPECT_FALSE(Gate::Instance().IsInitialized());  // the check answers later, never inside the hook
        Frames(3);
        EXPECT_TRUE(Gate::Instance().IsInitialized());
        EXPECT_EQ(probe, 1);
        // An assertion, since the lines below read the first entry.
        ASSERT_EQ(crash_->Exceptions().size(), 1u);
        EXPECT_EQ(crash_->Exceptions()[0].message, "Crashlytics initialized");
        EXPECT_NE(crash_->Exceptions()[0].type.find("CrashlyticsInitializedMessage"), std::string::npos);
        EXPECT_NE(crash_->Exceptions()[0].trace.find("SendInitializedMessage"), std::string::npos);
        EXPECT_EQ(push_->SubscriberCount(), 2u);
        EXPECT_TRUE(CloudMessagingInitializer::IsRegistered());
    }
}

// A check that answers with a bad status is logged as one error, however many waiters there are,
// and the gate stays closed.
TEST_F(PlatformGateTest, UnavailableDependenciesLogOnceAndStartNothing) {
    platform_->SetStatus(DependencyStatus::UpdateRequired);
    RunPhase({&CrashlyticsInitializer::RuntimeInitialize,
              &CloudMessagingInitializer::InitializeCloudMessaging, &Gate::RuntimeInitialize});
    // Two seconds leave time for a late or repeated start to show itself.
    Run(2.0);
    EXPECT_FALSE(Gate::Instance().IsInitialized());
    EXPECT_EQ(log_->Count(LogLevel::Error), 1u);
    EXPECT_TRUE(
        log_->Contains(LogLevel::Error, "Failed to initialize Firebase. DependencyStatus = UpdateRequired"));
    EXPECT_TRUE(crash_->Exceptions().empty());
    EXPECT_EQ(push_->SubscriberCount(), 0u);
    // The version is stored only when crash reporting starts, so a later launch can still send its
    // report.
    EXPECT_FALSE(engine::Preferences::Instance().HasKey(CrashlyticsInitializer::kLastAppVersionKey));
    // With nothing started, nobody listens for low memory and no line is written.
    engine::Application::RaiseLowMemory();
    EXPECT_TRUE(crash_->Lines().empty());
}

TEST_F(PlatformGateTest, FailedCheckIsLoggedAsUnhandledAndKeepsTheGateClosed) {
    // Here the check itself fails instead of answering with a status, so the log holds an
    // exception and not the error of the test above.
    platform_->QueueCheck(SimOutcome::Failure(0, "native library missing"));
    Gate::RuntimeInitialize();
    Frames(3);
    EXPECT_FALSE(Gate::Instance().IsInitialized());
    EXPECT_TRUE(log_->Contains(LogLevel::Exception, "native library missing"));
}

TEST_F(PlatformGateTest, HandledReportIsSentOncePerAppVersion) {
    // Returns the number of reports from this launch alone, because Launch replaces the
    // simulation.
    auto start = [&](const std::string& version) {
        Launch(version);
        RunPhase({&Gate::RuntimeInitialize, &CrashlyticsInitializer::RuntimeInitialize});
        Frames(3);
        return crash_->Exceptions().size();
    };
    EXPECT_EQ(start("1.0.0"), 1u);
    // The same version is already stored, so nothing is sent; the new version in the next line is
    // reported again.
    EXPECT_EQ(start("1.0.0"), 0u);
    EXPECT_EQ(start("1.1.0"), 1u);
    EXPECT_EQ(engine::Preferences::Instance().GetString(CrashlyticsInitializer::kLastAppVersionKey), "1.1.0");
    // Stored on disk, as the next launch reads it.
    engine::Preferences reread;
    // A separate object opens the file, so the value can't come from the memory of the shared
    // instance.
    reread.Open(folder_ / "prefs.json");
    EXPECT_EQ(reread.GetString(CrashlyticsInitializer::kLastAppVersionKey), "1.1.0");
}

TEST_F(PlatformGateTest, BreadcrumbsStartWhenTheGateOpens) {
    engine::SceneManager::RegisterScene("Menu", [] {});
    engine::SceneManager::RegisterScene("Gameplay", [] {});
    // The check takes 1 s, which leaves time for a scene change and a low memory signal while the
    // gate is closed.
    platform_->QueueCheck(SimOutcome::Success(1.0));
    RunPhase({&CrashlyticsInitializer::RuntimeInitialize, &Gate::RuntimeInitialize});
    engine::SceneManager::LoadSceneImmediate("Menu");
    engine::Application::RaiseLowMemory();
    EXPECT_TRUE(crash_->Lines().empty());
    // 1.1 s is just past the answer, so the gate is open for what follows.
    Run(1.1);
    engine::SceneManager::LoadSceneImmediate("Gameplay");
    engine::Application::RaiseLowMemory();
    engine::SceneManager::LoadSceneImmediate("Menu");
    // The first "Menu" and the first warning are missing: what happened before the opening isn't
    // added afterwards.
    EXPECT_EQ(crash_->Lines(), (std::vector<std::string>{"Scene changed: Gameplay", "Warning: Low memory!",
                                                         "Scene changed: Menu"}));
}

}  // namespace
