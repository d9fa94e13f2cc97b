/*
 * Gives the analytics tests one fixture that points storage at a temporary folder, replaces the
 * services behind the SDK with simulations and clears the process-wide singletons at both ends of
 * a test. A test then creates the code under test, opens the platform gate if it needs it, and
 * moves time on by running frames. Results are read back from the simulations, from the files in
 * the folder or from the captured journal. The simulations held here are the same objects the
 * service registries hold, so a test can script an answer or read recorded calls while the SDK is
 * using them.
 */
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/WorkerPool.h"
#include "engine/core/Application.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/Journal.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/BackgroundWriter.h"
#include "engine/storage/Settings.h"
#include "engine/storage/WriteFailureLog.h"
#include "main/WorkersHeld.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/analytics/UserIds.h"
#include "sdk/core/ApplicationUtils.h"
#include "sdk/core/TaskExtensions.h"
#include "sdk/platform/FirebaseInitializer.h"
#include "sdk/remoteconfig/CustomSignalsBridge.h"
#include "sdk/remoteconfig/RemoteConfigComposition.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"
#include "services/AnalyticsServices.h"
#include "services/Services.h"
#include "services/ServicesConfig.h"
#include "services/SimAnalyticsService.h"
#include "services/SimAttributionService.h"
#include "services/SimCollectorNative.h"
#include "services/SimCustomSignalsNative.h"
#include "services/SimPlatformDependencyService.h"
#include "services/SimRemoteConfigService.h"
#include "services/SimUserIdsNative.h"

// A fresh engine, a temporary data folder without settings records, recording simulations of the analytics
// services installed, and every SDK singleton the analytics code reaches made anew for each test.
class AnalyticsTest : public EngineTest {
  protected:
    // The order matters: paths and resets come first, and the simulations are installed after both
    // registries are reset, so that a reset cannot take them away again.
    void SetUp() override {
        EngineTest::SetUp();
        std::random_device random;
        // The random number keeps test processes that run side by side from sharing a folder.
        dir_ = std::filesystem::temp_directory_path() / ("brimvale-analytics-" + std::to_string(random()));
        // Creating the subfolder also creates dir_ itself as its parent.
        std::filesystem::create_directories(dir_ / "cache");
        std::filesystem::create_directories(dir_ / "settings");
        engine::Application::SetDataPaths(dir_.string(), (dir_ / "cache").string());
        engine::Settings::SetFolder(dir_ / "settings");
        Zendrel::Core::ApplicationUtils::ResetForTests();
        services::ServicesConfig::Reset();
        ResetSingletons();
        services::Services::Reset();
        services::AnalyticsServices::Reset();
        platform_ = services::SimPlatformDependencyService::Create();
        services::Services::SetPlatformDependencies(platform_);
        remote_ = services::SimRemoteConfigService::Create({}, dir_);
        services::Services::SetRemoteConfig(remote_);
        signals_ = services::SimCustomSignalsNative::Create();
        services::Services::SetCustomSignalsNative(signals_);
        analytics_ = services::SimAnalyticsService::Create();
        services::AnalyticsServices::SetAnalytics(analytics_);
        services::SimAttributionService::Script attributionScript;
        // The client reports itself ready half a second after it is started. Tests that count
        // frames rely on this number, for example 20 frames (0.33 s) are too few and 30 more are
        // enough.
        attributionScript.initializeAfterSeconds = 0.5;
        attribution_ = services::SimAttributionService::Create(attributionScript);
        services::AnalyticsServices::SetAttribution(attribution_);
        collector_ = services::SimCollectorNative::Create();
        services::AnalyticsServices::SetCollectorNative(collector_);
        userIds_ = services::SimUserIdsNative::Create();
        services::AnalyticsServices::SetUserIdsNative(userIds_);
        // The id is static state, so without this a value set by one test would still be there in
        // the next.
        Zendrel::Analytics::UserId::UserIds::SetUserId(std::nullopt);
        // Capture starts last, which keeps the steps above out of what JournalOf returns.
        engine::Journal::StartCapture();
    }

    void TearDown() override {
        // The engine first: it drops every waiting task before the singletons they point at go.
        EngineTest::TearDown();
        ResetSingletons();
        services::AnalyticsServices::Reset();
        services::Services::Reset();
        Zendrel::Core::ApplicationUtils::ResetForTests();
        // With an error code remove_all reports a failure through it and does not throw, so a file
        // that cannot be deleted does not fail the test.
        std::error_code error;
        std::filesystem::remove_all(dir_, error);
    }

    // Runs before and after a test. The empty path and the empty factory undo what a test may have
    // set, since those values are static and outlive the instances.
    static void ResetSingletons() {
        Zendrel::Analytics::AnalyticsManager::ResetInstanceForTests();
        Zendrel::Analytics::AnalyticsManager::SetDefaultEventComboSaveFilePath({});
        Zendrel::RemoteConfig::RemoteConfigManager::ResetInstanceForTests();
        Zendrel::RemoteConfig::RemoteConfigManager::ResetPreFetchHooksForTests();
        Zendrel::RemoteConfig::RemoteConfigComposition::SetRemoteProviderFactory({});
        Zendrel::RemoteConfig::CustomSignalsBridge::ResetForTests();
        Zendrel::Platform::FirebaseInitializer::ResetInstanceForTests();
    }

    // The remote-configuration manager of the process with in-code defaults only (no remote service).
    static Zendrel::RemoteConfig::RemoteConfigManager& DefaultsOnlyRemoteConfig(
        Zendrel::RemoteConfig::RemoteConfigValues defaults = {}) {
        // The factory has to be in place before Instance() below, so that a manager made there
        // finds no remote provider.
        Zendrel::RemoteConfig::RemoteConfigComposition::SetRemoteProviderFactory([] { return nullptr; });
        auto& manager = Zendrel::RemoteConfig::RemoteConfigManager::Instance();
        manager.SetDefaultValues(
            std::make_shared<Zendrel::RemoteConfig::RemoteConfigValues>(std::move(defaults)));
        return manager;
    }

    // The platform bootstrap gate opens (its check answers at the next frame).
    void OpenGate() {
        // Nothing awaits the task. The two frames that follow give its check the time to answer,
        // and the assertion confirms that it did.
        Zendrel::Core::TaskExtensions::Forget(
            Zendrel::Platform::FirebaseInitializer::Instance().InitializeAsync());
        Frames(2);
        // A failed ASSERT returns from this helper alone; the calling test goes on with the
        // failure recorded.
        ASSERT_TRUE(Zendrel::Platform::FirebaseInitializer::Instance().IsInitialized());
    }

    // Frames until the condition holds; worker threads get real time to finish their part.
    bool FramesUntil(const std::function<bool()>& condition, int maxFrames = 2000) {
        // The condition is asked before a frame is run, so one that already holds costs no frame
        // and no sleep.
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            Frame();
            // Frames move only the engine's time. With the default of 2000 frames these sleeps add
            // up to at least 0.4 s of real time for the workers.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // Asked once more, because the last frame may have been the one that made it true.
        return condition();
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    // Binary mode keeps the bytes as given, without newline translation. An existing file is
    // replaced, and the stream closes on return, so the text can be read at once.
    void WriteFile(const std::string& name, const std::string& text) const {
        std::ofstream out(dir_ / name, std::ios::binary);
        out << text;
    }
    // The file as the game leaves it once its background writes are done.
    std::string ReadFile(const std::string& name) const {
        engine::BackgroundWriter::Flush();
        // A file that does not exist reads as an empty string, so a comparison with expected text
        // fails normally instead of throwing.
        std::ifstream in(dir_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The captured journal lines of one kind, as JSON.
    static std::vector<nlohmann::ordered_json> JournalOf(const std::string& kind) {
        std::vector<nlohmann::ordered_json> lines;
        for (const auto& line : engine::Journal::Captured()) {
            // A captured line that is not valid JSON throws here and fails the test.
            auto json = nlohmann::ordered_json::parse(line);
            // A line without a kind counts as having an empty one, so it is skipped unless the
            // empty kind is asked for.
            if (json.value("kind", std::string()) == kind) lines.push_back(std::move(json));
        }
        return lines;
    }

    std::filesystem::path dir_;
    std::shared_ptr<services::SimPlatformDependencyService> platform_;
    std::shared_ptr<services::SimRemoteConfigService> remote_;
    std::shared_ptr<services::SimCustomSignalsNative> signals_;
    std::shared_ptr<services::SimAnalyticsService> analytics_;
    std::shared_ptr<services::SimAttributionService> attribution_;
    std::shared_ptr<services::SimCollectorNative> collector_;
    // To swap a simulation in the middle of a test, set both the field and the registry; otherwise
    // the test scripts one object while the SDK calls another.
    std::shared_ptr<services::SimUserIdsNative> userIds_;
};
