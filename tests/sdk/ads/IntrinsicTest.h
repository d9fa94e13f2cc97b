#pragma once

#include <memory>
#include <string>

#include "AdsTest.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "sdk/ads/AIntrinsicAdController.h"
#include "sdk/ads/AnzuInitializer.h"
#include "sdk/ads/Providers/GoogleMobileAdsInitializer.h"
#include "services/SimBillboardAdsService.h"
#include "services/SimNativeDisplayAdsService.h"

// A placement of a provider the test names, over a renderer or a UI graphic of its object.
class TestPlacement : public Zendrel::Ads::AIntrinsicAdController {
  public:
    std::string provider = "Anzu";
    int providerStarts = 0;
    std::string ProviderName() const override { return provider; }
    std::optional<std::string> PlacementName() const override { return "road"; }
    void Loaded() { OnAdLoaded.Invoke(); }
    void Failed(const std::string& error) { OnAdLoadFailed.Invoke(error); }

  protected:
    void InitializeProvider() override { ++providerStarts; }
};

// AdsTest with an initialised ads manager and both in-game ad SDKs simulated.
class IntrinsicTest : public AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        billboard_ = services::SimBillboardAdsService::Create();
        services::AdServices::SetBillboard(billboard_);
        native_ = services::SimNativeDisplayAdsService::Create();
        services::AdServices::SetNativeDisplay(native_);
        Zendrel::Ads::AnzuInitializer::Reset();
        Zendrel::Ads::Providers::GoogleMobileAdsInitializer::ResetInstanceForTests();
        Zendrel::Ads::Providers::GoogleMobileAdsNativeInitializer::ResetInstanceForTests();
    }
    void TearDown() override {
        DestroyManager();
        Zendrel::Ads::AnzuInitializer::Reset();
        Zendrel::Ads::Providers::GoogleMobileAdsInitializer::ResetInstanceForTests();
        Zendrel::Ads::Providers::GoogleMobileAdsNativeInitializer::ResetInstanceForTests();
        AdsTest::TearDown();
    }

    // A placement of that provider on an object with a renderer (the road's billboards draw on one). It
    // wakes with its object, so the provider is set first.
    TestPlacement& Placement(const std::string& name = "Billboard", bool withRenderer = true,
                             const std::string& provider = "Anzu") {
        auto& go = engine::GameObject::Create(name, false);
        if (withRenderer) go.AddComponent<engine::MeshRenderer>();
        auto& placement = go.AddComponent<TestPlacement>();
        placement.provider = provider;
        go.SetActive(true);
        return placement;
    }

    // A parameter of the last event of that name as text (empty when absent).
    std::string Param(const std::string& event, const std::string& name) const {
        const auto parameters = LastEvent(event);
        const auto* value = parameters.Find(name);
        return value ? value->ToText().value_or("") : "";
    }

    std::shared_ptr<services::SimBillboardAdsService> billboard_;
    std::shared_ptr<services::SimNativeDisplayAdsService> native_;
};
