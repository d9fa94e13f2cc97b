/*
 * Gives remote-configuration tests a clean SDK wired to simulated services, with time advanced by
 * stepping frames instead of waiting. Set-up resets all shared SDK state, then registers the
 * simulations and starts capturing the journal; tear-down stops the engine before it resets the
 * SDK again. In between, a test scripts the service, opens the gate, runs frames and reads the
 * journal back as JSON.
 */
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/async/WorkerPool.h"
#include "engine/core/Application.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/Journal.h"
#include "sdk/core/ApplicationUtils.h"
#include "sdk/platform/CloudMessagingInitializer.h"
#include "sdk/platform/CrashlyticsInitializer.h"
#include "sdk/platform/FirebaseInitializer.h"
#include "sdk/remoteconfig/CustomSignalsBridge.h"
#include "sdk/remoteconfig/RemoteConfigComposition.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"
#include "services/Services.h"
#include "services/ServicesConfig.h"
#include "services/SimCustomSignalsNative.h"
#include "services/SimPlatformDependencyService.h"
#include "services/SimRemoteConfigService.h"

// A fresh engine and SDK with scripted simulations of the remote-configuration service, the platform's
// dependency check and the custom-signals helper, a temporary data folder and the journal captured.
class RemoteConfigTest : public EngineTest {
  protected:
    using Manager = Zendrel::RemoteConfig::RemoteConfigManager;
    using Gate = Zendrel::Platform::FirebaseInitializer;

    // The reset has to come before the simulations are registered, because it also clears the
    // service registry.
    void SetUp() override {
        EngineTest::SetUp();
        std::random_device rd;
        // Two random numbers in the name keep test processes that run at the same time out of each
        // other's folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("brimvale-rc-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(folder_);
        ResetSdk();
        engine::Application::SetDataPaths(folder_.string(), (folder_ / "cache").string());
        // An empty script, so tests that do not call Script still have a working service.
        remote_ = services::SimRemoteConfigService::Create({}, folder_);
        platform_ = services::SimPlatformDependencyService::Create();
        signals_ = services::SimCustomSignalsNative::Create();
        services::Services::SetRemoteConfig(remote_);
        services::Services::SetPlatformDependencies(platform_);
        services::Services::SetCustomSignalsNative(signals_);
        // Started last, so the journal holds nothing from the set-up.
        engine::Journal::StartCapture();
    }

    void TearDown() override {
        // The engine first: it drops every waiting chain before the singletons they point at go.
        EngineTest::TearDown();
        ResetSdk();
        // With an error code remove_all reports a failure there instead of throwing out of the
        // tear-down.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // Runs before and after each test, so it must work whether or not a manager or gate was ever
    // created.
    static void ResetSdk() {
        Manager::ResetInstanceForTests();
        Manager::ResetPreFetchHooksForTests();
        Gate::ResetInstanceForTests();
        Zendrel::Platform::CrashlyticsInitializer::ResetForTests();
        Zendrel::Platform::CloudMessagingInitializer::ResetForTests();
        Zendrel::RemoteConfig::CustomSignalsBridge::ResetForTests();
        // An empty factory takes back one that a test may have installed.
        Zendrel::RemoteConfig::RemoteConfigComposition::SetRemoteProviderFactory({});
        Zendrel::Core::ApplicationUtils::ResetForTests();
        services::Services::Reset();
        services::ServicesConfig::Reset();
    }

    // The server's values and the in-app defaults of the simulated service, as a fresh launch sees them.
    void Script(std::map<std::string, std::string> serverValues,
                std::map<std::string, std::string> inAppDefaults = {}) {
        services::SimRemoteConfigService::Script script;
        script.serverValues = std::move(serverValues);
        script.inAppDefaults = std::move(inAppDefaults);
        // Replaces the simulation along with any outcomes queued on it, so call Script before
        // queueing and before the manager takes its client. The folder stays the same.
        remote_ = services::SimRemoteConfigService::Create(std::move(script), folder_);
        services::Services::SetRemoteConfig(remote_);
    }

    // Opens (or, with another status, keeps closed) the bootstrap gate as its start-up hook does.
    void StartGate() { Gate::RuntimeInitialize(); }

    // Converts at 60 frames per second; adding 0.5 before the cast rounds to the nearest frame, so
    // 2.5 s gives 150 frames.
    void Run(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Frames until the manager is ready, at most `seconds`.
    bool RunUntilReady(double seconds = 5.0) {
        // Readiness is tested before each frame, so a ready manager costs none; the default of 5 s
        // allows 300. Instance() creates the manager if there is none yet.
        for (int i = 0; i < static_cast<int>(seconds * 60.0) && !Manager::Instance().IsInitialized(); ++i)
            Frame();
        // Asked again after the loop, so becoming ready in the very last frame still counts.
        return Manager::Instance().IsInitialized();
    }

    // Returns the records of one kind in the order they were written; the result is empty when
    // there are none.
    std::vector<nlohmann::ordered_json> Journaled(const std::string& kind) const {
        std::vector<nlohmann::ordered_json> out;
        for (const auto& line : engine::Journal::Captured()) {
            auto json = nlohmann::ordered_json::parse(line);
            if (json["kind"] == kind) out.push_back(json);
        }
        return out;
    }
    // Lists the kinds of all captured records, unfiltered, for tests that compare the complete
    // order of calls.
    std::vector<std::string> JournalKinds() const {
        std::vector<std::string> out;
        for (const auto& line : engine::Journal::Captured())
            out.push_back(nlohmann::ordered_json::parse(line)["kind"]);
        return out;
    }

    // Wraps the values in a shared pointer, the form in which managers and dictionary providers
    // take them.
    static std::shared_ptr<Zendrel::RemoteConfig::RemoteConfigValues> Defaults(
        Zendrel::RemoteConfig::RemoteConfigValues values) {
        return std::make_shared<Zendrel::RemoteConfig::RemoteConfigValues>(std::move(values));
    }

    std::filesystem::path folder_;
    // The same object is registered with Services, so outcomes queued through this pointer reach
    // the code under test.
    std::shared_ptr<services::SimRemoteConfigService> remote_;
    std::shared_ptr<services::SimPlatformDependencyService> platform_;
    std::shared_ptr<services::SimCustomSignalsNative> signals_;
};
