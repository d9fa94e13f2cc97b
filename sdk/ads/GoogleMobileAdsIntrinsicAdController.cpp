/*
 * Starts the native ad SDK and its immersive module, loads an ad into the placement, and turns the
 * placement's reports into controller events and analytics. Start and OnIntrinsicAdsEnabled both
 * go through StartLoading, which leads to LoadAd once the module is ready. The load's outcome
 * comes back through the internal report methods, which clear _isLoading on the main thread and,
 * after a failure, schedule another LoadAd. Awake must run before a report arrives, because the
 * reports reach the controller through _self.
 */
#include "sdk/ads/GoogleMobileAdsIntrinsicAdController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "sdk/ads/AdsAvailability.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/ads/Providers/GoogleMobileAdsInitializer.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/core/IInitializableExtensions.h"
#include "services/INativeDisplayAdsService.h"

namespace Zendrel::Ads {

std::optional<std::string> GoogleMobileAdsIntrinsicAdController::AdUnitId() const {
    auto* ad = _googleMobileAdsAd.get();
    if (!ad) return std::nullopt;
    return ad->adUnitId;
}

void GoogleMobileAdsIntrinsicAdController::Awake() {
    _self = this;
    AIntrinsicAdController::Awake();
}

void GoogleMobileAdsIntrinsicAdController::Start() {
    // Only this attempt logs a missing placement; OnIntrinsicAdsEnabled passes false, so the same
    // error is not repeated.
    StartLoading(true);
}

void GoogleMobileAdsIntrinsicAdController::OnIntrinsicAdsEnabled() {
    StartLoading(false);
}

void GoogleMobileAdsIntrinsicAdController::StartLoading(bool logMissing) {
    if (!_googleMobileAdsAd) _googleMobileAdsAd = gameObject().GetComponent<services::NativeDisplayAd>();
    if (!_googleMobileAdsAd) {
        if (logMissing)
            engine::Log::Error(
                "[GoogleMobileAdsIntrinsicAdController] The native ad placement component is not "
                "assigned; this controller will not work. (" +
                gameObject().name() + ")");
        return;
    }
    // Both starts are needed, as the module's only waits for the SDK's. Repeated calls do nothing.
    Providers::GoogleMobileAdsInitializer::Instance().Initialize();
    auto& module = Providers::GoogleMobileAdsNativeInitializer::Instance();
    module.Initialize();
    engine::Ref<GoogleMobileAdsIntrinsicAdController> self(this);
    // Drops an earlier wait first, so two calls before the module is ready leave one pending
    // callback, not two.
    Core::IInitializableExtensions::UnregisterRunOnInitialized(module, _moduleWait);
    _moduleWait = Core::IInitializableExtensions::RunOnInitialized(module, [self] {
        if (auto* controller = self.get()) controller->LoadAd();
    });
}

void GoogleMobileAdsIntrinsicAdController::OnDestroy() {
    AIntrinsicAdController::OnDestroy();
    // Avoids calling Instance() during teardown when the singleton does not exist.
    if (Providers::GoogleMobileAdsNativeInitializer::InstanceExists())
        Core::IInitializableExtensions::UnregisterRunOnInitialized(
            Providers::GoogleMobileAdsNativeInitializer::Instance(), _moduleWait);
}

void GoogleMobileAdsIntrinsicAdController::LoadAd() {
    auto* ad = _googleMobileAdsAd.get();
    // Also ends a retry whose pause saw ads disabled, another load begin or finish, or the
    // placement go.
    if (AdsAvailability::IntrinsicAdsDisabled() || _isLoading || IsLoaded() || !ad) return;
    // Set before Load(), so a report arriving during the call is not overwritten by a late true.
    _isLoading = true;
    AdsManager::LogAdRequestToAnalytics(ProviderName(), AdFormat, AdUnitId().value_or(""));
    ad->Load();
}

void GoogleMobileAdsIntrinsicAdController::OnAdLoadedInternal() {
    services::INativeDisplayAdsService::RunOnMainThread([self = _self] {
        auto* controller = self.get();
        if (!controller) return;
        controller->_isLoading = false;
        controller->OnAdLoaded.Invoke();
    });
}

void GoogleMobileAdsIntrinsicAdController::OnAdFailedToLoadInternal(const services::NativeAdError& error) {
    // The text is built now because the referenced error may not outlive this call.
    services::INativeDisplayAdsService::RunOnMainThread([self = _self, text = error.ToString()] {
        auto* controller = self.get();
        if (!controller) return;
        controller->_isLoading = false;
        controller->StartCoroutine(controller->ReloadAfterPause());
        controller->OnAdLoadFailed.Invoke(text);
    });
}

engine::Coroutine GoogleMobileAdsIntrinsicAdController::ReloadAfterPause() {
    co_await engine::WaitForSecondsRealtime{AdsManager::AdLoadRetrySeconds()};
    LoadAd();
}

void GoogleMobileAdsIntrinsicAdController::OnAdPaidEventInternal(const services::NativeAdValue& adValue) {
    // Built here, from what the report carries; logged on the main thread, where the placement's names and
    // the analytics manager may be read.
    services::INativeDisplayAdsService::RunOnMainThread([self = _self, adValue] {
        // A destroyed controller does not stop this report: the revenue is still logged, without
        // unit id and placement.
        auto* controller = self.get();
        Analytics::AdImpressionData impression;
        impression.AdPlatform = "GoogleMobileAds";
        impression.AdNetwork = "GoogleMobileAds";
        impression.AdType = AdFormat;
        if (controller) {
            impression.AdUnitId = controller->AdUnitId();
            impression.Placement = controller->PlacementName();
        }
        impression.Currency = adValue.currencyCode;
        impression.Precision = services::NativeAdValue::PrecisionName(adValue.precision);
        // Micros are millionths of a currency unit: 2,500 becomes 0.0025.
        impression.Revenue = static_cast<double>(adValue.valueMicros) / 1000000.0;
        try {
            // Whatever this call throws ends as a log entry instead of escaping into the
            // main-thread runner.
            Analytics::AnalyticsManager::Instance().LogAdImpression(impression, nullptr);
        } catch (...) {
            engine::Log::Exception(std::current_exception(),
                                   "[GoogleMobileAdsIntrinsicAdController] Could not report the impression");
        }
    });
}

}  // namespace Zendrel::Ads
