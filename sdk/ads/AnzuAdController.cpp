/*
 * Ties a billboard's playback to the common placement interface. Start turns the channel's
 * playback events into OnAdLoaded and OnAdLoadFailed, registers the revenue hook and adds tap
 * handling where wanted. Show and Hide switch the billboard's rendering along with the base class
 * state, and OnDestroy removes the two channel subscriptions.
 */
#include "sdk/ads/AnzuAdController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"
#include "sdk/ads/AnzuClickable.h"
#include "sdk/ads/AnzuInitializer.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "services/AdServices.h"

namespace Zendrel::Ads {

std::optional<std::string> AnzuAdController::PlacementName() const {
    auto* ad = _anzuAd.get();
    if (!ad || !ad->channelAsset || !ad->channelAsset->data) return std::nullopt;
    return ad->channelAsset->data->channelName;
}

void AnzuAdController::Show() {
    AIntrinsicAdController::Show();
    // The base class goes first because IsShown is read after it: rendering comes on only if the
    // placement then counts as shown.
    if (auto* ad = _anzuAd.get(); ad && IsShown()) ad->SetRenderingEnabled(true);
}

void AnzuAdController::Hide() {
    AIntrinsicAdController::Hide();
    if (auto* ad = _anzuAd.get()) ad->SetRenderingEnabled(false);
}

// With automatic showing off and rendering stopped, the billboard stays dark until the controlling
// object calls Show.
void AnzuAdController::MarkAsBeingControlled() {
    _autoShowOnLoaded = false;
    if (auto* ad = _anzuAd.get()) ad->SetRenderingEnabled(false);
}

void AnzuAdController::InitializeProvider() {
    AnzuInitializer::Initialize();
}

void AnzuAdController::Start() {
    auto* ad = _anzuAd.get();
    if (!ad) {
        engine::Log::Error(
            "[AnzuAdController] The billboard's placement component is not assigned; this controller "
            "will not work. (" +
            gameObject().name() + ")");
        return;
    }
    // Without a channel asset nothing is set up: no subscriptions, no revenue hook and no tap
    // handling.
    if (!ad->channelAsset) return;
    const bool allowsInteraction = ad->channelAsset->data && ad->channelAsset->data->allowsInteraction;
    // The callbacks hold this reference and resolve it on each event, so an event after the
    // controller is gone does nothing.
    engine::Ref<AnzuAdController> self(this);
    _emptySubscription = ad->OnEmptyChannel.Subscribe([self] {
        auto* controller = self.get();
        if (!controller) return;
        engine::Log::Info("[AnzuAdController]: Playback empty, hiding placement.");
        controller->OnAdLoadFailed.Invoke("Channel is empty");
    });
    _playbackSubscription = ad->OnPlaybackStarted.Subscribe([self] {
        auto* controller = self.get();
        if (!controller) return;
        engine::Log::Info("[AnzuAdController]: Playback started, showing placement.");
        controller->OnAdLoaded.Invoke();
    });
    if (_schema.empty()) {
        engine::Log::Error(
            "[AnzuAdController]: Schema is not assigned. Will not send log revenue paid events.");
    } else {
        services::AdServices::Billboard()->RegisterUriSchemeHook(_schema, &AnzuAdController::OnRevenueHook);
    }
    // Either the channel's data or the billboard's own flag is enough. The new component looks up
    // the billboard and this controller on the same game object in its Awake.
    if (allowsInteraction || ad->isClickable) gameObject().AddComponent<AnzuClickable>();
    if (auto* stats = _anzuStats.get()) engine::GameObject::Destroy(*stats);
}

void AnzuAdController::OnDestroy() {
    AIntrinsicAdController::OnDestroy();
    if (auto* ad = _anzuAd.get()) {
        ad->OnEmptyChannel.Unsubscribe(_emptySubscription);
        ad->OnPlaybackStarted.Unsubscribe(_playbackSubscription);
    }
}

// Copies the keys it knows into one impression and ignores the others. A price of 0.25 becomes
// Revenue 0.25; an unreadable one leaves Revenue at its default, and the impression is still
// reported.
void AnzuAdController::OnRevenueHook(const services::IBillboardAdsService::HookData& data) {
    if (!data) {
        engine::Log::Error("[AnzuAdController]: Ad info is null.");
        return;
    }
    Analytics::AdImpressionData impression;
    impression.AdPlatform = "Anzu";
    impression.AdNetwork = "Anzu";
    impression.Precision = "exact";
    for (const auto& [key, value] : *data) {
        if (key == "country") {
            impression.Country = value;
        } else if (key == "channel") {
            impression.Placement = value;
        } else if (key == "price") {
            // A price that is not a finite number earns nothing to report.
            if (auto price = engine::NumberFormat::TryParseDouble(value); price && std::isfinite(*price))
                impression.Revenue = *price;
        } else if (key == "currency") {
            impression.Currency = value;
        } else if (key == "campaign_id") {
            impression.ImpressionId = value;
        }
    }
    // An exception from analytics is logged here and does not travel back into the SDK that called
    // the hook.
    try {
        Analytics::AnalyticsManager::Instance().LogAdImpression(impression, nullptr);
    } catch (...) {
        engine::Log::Exception(std::current_exception(),
                               "[AnzuAdController] Could not report the impression");
    }
}

}  // namespace Zendrel::Ads
