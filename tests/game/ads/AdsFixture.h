#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "game/ads/ControlaAds.h"
#include "game/ads/ServicosDeAds.h"
#include "sdk/ads/AdsAvailability.h"
#include "sdk/ads/AdsManager.h"
#include "tests/game/runscreens/RunScreensFixture.h"
#include "tests/sdk/ads/AdsTest.h"

// The run scene with its screens, the game's ad bridge, and an ads manager whose provider the test drives
// by hand (it fills, opens, pays and closes when told).
class BridgeTest : public RunScreensTest {
  protected:
    using AdsManager = Zendrel::Ads::AdsManager;

    void SetUp() override {
        RunScreensTest::SetUp();
        Zendrel::Ads::AdsAvailability::ResetStaticFields();
        ServicosDeAds::Reset();
        ControlaAds::ShouldShowInterstitial = false;
        AdsManager::SetProviderFactoryForTests(
            [this](engine::GameObject& object,
                   const std::optional<Zendrel::Ads::AdsSettings>&) -> Zendrel::Ads::Providers::AAdProvider& {
                auto& provider = object.AddComponent<ScriptedProvider>();
                provider.rewardedReady = provider.interstitialReady = videoNoInicio_;
                provider_ = &provider;
                return provider;
            });
    }
    void TearDown() override {
        if (AdsManager::InstanceExists())
            engine::GameObject::DestroyImmediate(AdsManager::Instance()->gameObject());
        AdsManager::SetProviderFactoryForTests({});
        Zendrel::Ads::AdsAvailability::ResetStaticFields();
        ServicosDeAds::Reset();
        ControlaAds::ShouldShowInterstitial = false;
        provider_ = nullptr;
        RunScreensTest::TearDown();
    }

    // A bridge of its own, outside any scene, started.
    ControlaAds& Ponte() {
        if (!ControlaAds::Instance) {
            engine::GameObject::Create("ControlaAds").AddComponent<ControlaAds>();
            Frame();
        }
        return *ControlaAds::Instance;
    }

    ScriptedProvider* provider_ = nullptr;
    // Whether the provider has its videos ready when it is made.
    bool videoNoInicio_ = true;
};
