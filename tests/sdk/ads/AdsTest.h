/*
 * Gives the ads tests a controlled SDK: a provider driven by hand, a logger that keeps events with
 * their parameters, and a fixture that joins them to the real manager. Calls from the manager end
 * up as short texts in the provider's list, while the test's own calls on the provider run the
 * base class's handlers, whose events travel back to the manager and on to the logger. The manager
 * is made on demand, so settings, remote values and flags that affect its start are set before the
 * first Manager() call. Tearing down undoes the static state, which would otherwise carry over
 * into the next test.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SystemInfo.h"
#include "sdk/ads/AAdProvider.h"
#include "sdk/ads/AdsAvailability.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/analytics/AnalyticsTest.h"
#include "sdk/analytics/RecordingLogger.h"
#include "services/AdServices.h"
#include "services/SimMediationAdsService.h"

// A provider the test drives by hand: it records every call the manager makes and reports what the test
// tells it to.
class ScriptedProvider : public Zendrel::Ads::Providers::AAdProvider {
  public:
    using AdInfo = Zendrel::Ads::AdInfo;

    std::string Name() const override { return "Scripted"; }
    bool IsInterstitialAdAvailable() override { return interstitialReady; }
    bool IsRewardedAdAvailable() override { return rewardedReady; }
    // The call is noted before the state changes, so anything the manager calls in answer to the
    // initialisation is listed after it.
    void Initialize() override {
        calls.push_back("initialize");
        if (initializeAtOnce) SetIsInitialized(true);
    }
    // Packs both flags into one text, interstitials first: false and true give "availability 01".
    void OnAdAvailabilityChanged(bool interstitials, bool rewarded) override {
        calls.push_back(std::string("availability ") + (interstitials ? "1" : "0") + (rewarded ? "1" : "0"));
    }
    void SetUserId(const std::string& userId) override { calls.push_back("user " + userId); }
    // Position and size are noted as their enum numbers, so a standard banner at the bottom reads
    // "create 1 0".
    void CreateBanner(Zendrel::Ads::BannerPosition position, Zendrel::Ads::BannerSize size) override {
        calls.push_back("create " + std::to_string(static_cast<int>(position)) + " " +
                        std::to_string(static_cast<int>(size)));
    }
    void DestroyBanner() override { calls.push_back("destroy"); }
    void HideBanner() override { calls.push_back("hide"); }
    void UnhideBanner() override { calls.push_back("unhide"); }
    // The colour value is not kept; tests can see only that a colour was passed on.
    void SetBannerBackgroundColor(engine::Color) override { calls.push_back("color"); }

    // Plays the late end of initialisation for tests that turned initializeAtOnce off.
    void BecomeInitialized() { SetIsInitialized(true); }
    // These methods enter through the base class's own handlers, so its logic, such as reporting
    // interstitials as rewarded ads in the fallback mode, runs as it would for a real provider.
    void InterstitialLoaded() { OnInterstitialAdLoaded(Info("interstitial")); }
    void InterstitialOpened() { OnInterstitialAdOpened(Info("interstitial")); }
    void InterstitialClosed(bool failed = false) { OnInterstitialAdClosed(Info("interstitial"), failed); }
    void InterstitialShowFailed() { OnInterstitialAdShowFailed(Info("interstitial")); }
    void RewardedLoaded() { OnRewardedAdLoaded(Info("rewarded")); }
    void RewardedOpened() { OnRewardedAdOpened(Info("rewarded")); }
    void RewardedClosed(bool failed = false) { OnRewardedAdClosed(Info("rewarded"), failed); }
    void Reward() { GiveReward(); }
    void BannerLoaded() { OnBannerAdLoaded(); }
    void BannerShowed() { OnBannerAdShowed(); }

    // The last calls only, to keep expectations short.
    std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

    // Answers to the availability queries; a test may change them at any moment, since they are
    // read afresh on each query.
    bool interstitialReady = true;
    bool rewardedReady = true;
    // Read inside Initialize(), so the factory sets it right after adding the component.
    bool initializeAtOnce = true;
    std::vector<std::string> calls;

  protected:
    // Showing only leaves a note; no callback follows by itself, so the test decides if and when
    // the ad loads, opens or closes.
    void ProviderShowInterstitialAd(const std::string& placement) override {
        calls.push_back("show interstitial " + placement);
    }
    void ProviderShowRewardedAd(const std::string& placement) override {
        calls.push_back("show rewarded " + placement);
    }

  private:
    // Builds a new record for each callback, with a unit named after the format: "rewarded" gives
    // "unit-rewarded".
    static AdInfo Info(const char* format) {
        AdInfo info("Scripted", format);
        info.AdUnit = std::string("unit-") + format;
        return info;
    }
};

// Records every event with its parameters besides what RecordingLogger notes.
class AdEventsLogger : public RecordingLogger {
  public:
    using RecordingLogger::LogEvent;
    using RecordingLogger::RecordingLogger;
    void LogEvent(const std::string& name, const Zendrel::Analytics::ParameterMap& parameters) override {
        // Stores a copy, so later changes to the caller's parameters do not reach the record. A
        // null map is kept as an empty set, which lets tests search it without a null check.
        events.emplace_back(name, parameters ? *parameters : Zendrel::Analytics::AnalyticsParameters{});
        RecordingLogger::LogEvent(name, parameters);
    }
    void LogAdImpression(const Zendrel::Analytics::AdImpressionData& data,
                         const Zendrel::Analytics::ParameterMap& parameters) override {
        impressions.push_back(data);
        RecordingLogger::LogAdImpression(data, parameters);
    }
    // In the order they were logged; the same name may occur several times.
    std::vector<std::pair<std::string, Zendrel::Analytics::AnalyticsParameters>> events;
    std::vector<Zendrel::Analytics::AdImpressionData> impressions;
};

// The SDK as the program has it (remote configuration from in-code defaults the test sets, an initialised
// analytics manager whose one logger records), a simulated mediation SDK, and managers made with a scripted
// provider unless the test asks for the settings' choice.
class AdsTest : public AnalyticsTest {
  protected:
    using AdsManager = Zendrel::Ads::AdsManager;

    // The order matters: static switches are reset before anything can read them, the recorder is
    // in place before the wait for analytics, and the events of the start-up are cleared last so
    // that tests count from zero.
    void SetUp() override {
        AnalyticsTest::SetUp();
        Zendrel::Ads::AdsAvailability::ResetStaticFields();
        // The fixture and the remote configuration share this one map, so a value written later
        // through Remote() is seen by the next query.
        remoteValues_ = std::make_shared<Zendrel::RemoteConfig::RemoteConfigValues>();
        DefaultsOnlyRemoteConfig().SetDefaultValues(remoteValues_);
        Zendrel::Analytics::AnalyticsManager::SetDefaultEventComboSaveFilePath(Path("counts.data"));
        auto& analytics = Zendrel::Analytics::AnalyticsManager::Instance();
        recorder_ = std::make_shared<AdEventsLogger>(&analyticsCalls_, "a");
        analytics.SetLoggers(std::make_shared<Zendrel::Analytics::Loggers::AggregatedAnalyticsLogger>(
            Zendrel::Analytics::Loggers::AggregatedAnalyticsLogger::LoggerList{recorder_}));
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(FramesUntil([&] { return analytics.IsInitialized(); }));
        ClearEvents();
        mediation_ = services::SimMediationAdsService::Create();
        services::AdServices::SetMediation(mediation_);
        UseScriptedProvider();
    }

    // The manager goes first, while the services it uses are still there. The factory holds a
    // pointer to this fixture, so it is removed before the fixture dies, and the base class is
    // torn down last.
    void TearDown() override {
        DestroyManager();
        AdsManager::SetProviderFactoryForTests({});
        Zendrel::Ads::AdsAvailability::ResetStaticFields();
        services::AdServices::Reset();
        AnalyticsTest::TearDown();
    }

    // Installs the factory only; it runs when a manager is made, and ignores the settings it is
    // given. The game object owns the provider, and provider_ merely points to it.
    void UseScriptedProvider() {
        AdsManager::SetProviderFactoryForTests(
            [this](engine::GameObject& object,
                   const std::optional<Zendrel::Ads::AdsSettings>&) -> Zendrel::Ads::Providers::AAdProvider& {
                auto& provider = object.AddComponent<ScriptedProvider>();
                // The fixture's flag is read at this moment, so changing it after the manager is
                // made has no effect on that manager's provider.
                provider.initializeAtOnce = initializeProviderAtOnce_;
                provider_ = &provider;
                return provider;
            });
    }

    // The process's manager (made now when there is none).
    AdsManager& Manager() { return *AdsManager::Instance(); }

    // Asks whether a manager exists first, because Manager() would otherwise create one just to
    // destroy it. The provider dies with the object, so the pointer is cleared; the next Manager()
    // call starts afresh.
    void DestroyManager() {
        if (AdsManager::InstanceExists()) engine::GameObject::DestroyImmediate(Manager().gameObject());
        provider_ = nullptr;
    }

    void Remote(const std::string& key, Zendrel::RemoteConfig::RemoteConfigValue value) {
        (*remoteValues_)[key] = std::move(value);
    }

    // Call it before the settings are loaded, that is, ahead of the first Manager() or TryLoad().
    // An existing directory is no error.
    void WriteSettings(const std::string& json) {
        std::filesystem::create_directories(dir_ / "settings");
        WriteFile("settings/AdsSettings.json", json);
    }

    // The events the analytics manager passed on, by name, in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const auto& [name, parameters] : recorder_->events)
            names.push_back(name);
        return names;
    }
    // The parameters of the last event of that name (empty when there was none).
    Zendrel::Analytics::AnalyticsParameters LastEvent(const std::string& name) const {
        // Walks from the newest event back, so the first match is the latest one. An event logged
        // without parameters gives the same empty result as no event.
        for (auto it = recorder_->events.rbegin(); it != recorder_->events.rend(); ++it) {
            if (it->first == name) return it->second;
        }
        return {};
    }
    // Empties both event lists together so that they stay in step; recorded impressions are kept.
    void ClearEvents() {
        recorder_->events.clear();
        analyticsCalls_.clear();
    }

    bool Logged(const std::string& text) const {
        for (const auto& record : log_->Records()) {
            if (record.message.find(text) != std::string::npos) return true;
        }
        return false;
    }
    // Counts log records, not occurrences: a message that contains the text twice still counts
    // once.
    int LoggedCount(const std::string& text) const {
        int count = 0;
        for (const auto& record : log_->Records()) {
            if (record.message.find(text) != std::string::npos) ++count;
        }
        return count;
    }

    std::shared_ptr<Zendrel::RemoteConfig::RemoteConfigValues> remoteValues_;
    std::vector<std::string> analyticsCalls_;
    std::shared_ptr<AdEventsLogger> recorder_;
    std::shared_ptr<services::SimMediationAdsService> mediation_;
    // Null before the first Manager() call and again after DestroyManager().
    ScriptedProvider* provider_ = nullptr;
    bool initializeProviderAtOnce_ = true;
};
