#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "AdsTest.h"
#include "engine/core/Time.h"
#include "sdk/ads/AppLovinAdProvider.h"

// The ads manager over the mediation provider and the simulated SDK, with a settings record the test writes.
// Units the test scripts nothing for answer no fill after 1 s; the SDK is ready 1 s after it starts.
class MediationTest : public AdsTest {
  protected:
    using Provider = Zendrel::Ads::Providers::AppLovinAdProvider;
    using Load = services::SimMediationAdsService::LoadAnswer;
    using Show = services::SimMediationAdsService::ShowAnswer;
    using Units = std::vector<std::string>;
    using Json = nlohmann::ordered_json;

    void SetUp() override {
        AdsTest::SetUp();
        AdsManager::SetProviderFactoryForTests({});
        // Game time from 0 in quarter seconds: waits and answers land on exact frames.
        engine::Time::Reset();
    }
    void TearDown() override {
        engine::Time::setTimeScale(1.0f);
        AdsTest::TearDown();
    }

    // Settings with the mediation provider and the given members (interstitial groups, time-out...).
    void Settings(Json members) {
        Json settings{{"_mobileProvider", "ApplovinMax"}, {"_adLoadRetrySeconds", 30}};
        for (auto& [key, value] : members.items())
            settings[key] = value;
        WriteSettings(settings.dump());
    }
    static Json Groups(const std::vector<Units>& groups) {
        Json out = Json::array();
        for (const auto& group : groups)
            out.push_back(Json{{"_adUnits", group}});
        return out;
    }

    // Starts the manager and its provider; with `ready`, runs until the SDK has reported itself initialised.
    Provider& Start(bool ready = true) {
        auto* provider = dynamic_cast<Provider*>(Manager().Provider());
        EXPECT_NE(provider, nullptr);
        if (ready) {
            EXPECT_TRUE(RunUntil([&] { return Manager().IsInitialized(); }, 2.0));
        }
        return *provider;
    }

    // Frames of a quarter second (exact in binary, so waits end on predictable frames).
    void Run(double seconds) { Frames(static_cast<int>(seconds * 4.0 + 0.5), 0.25); }
    bool RunUntil(const std::function<bool()>& condition, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 4.0) && !condition(); ++i)
            Frame(0.25);
        return condition();
    }

    // The units asked of the SDK so far, in order ("mediation.load" of both formats).
    std::vector<std::string> Requested() const {
        std::vector<std::string> units;
        for (const auto& line : JournalOf("mediation.load"))
            units.push_back(line["unit"].get<std::string>());
        return units;
    }
    std::vector<double> RequestTimes(const std::string& unit) const {
        std::vector<double> times;
        for (const auto& line : JournalOf("mediation.load")) {
            if (line["unit"] == unit) times.push_back(line["t"].get<double>());
        }
        return times;
    }
    // Loads the units straight through the SDK (at the next frame they are ready).
    void MakeReady(const Units& units, bool rewarded = false) {
        for (const auto& unit : units) {
            mediation_->QueueLoad(unit, Load::Fill(0.0));
            rewarded ? mediation_->LoadRewardedAd(unit) : mediation_->LoadInterstitial(unit);
        }
    }
};
