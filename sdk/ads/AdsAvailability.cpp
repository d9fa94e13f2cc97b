/*
 * Combines local switches with remote keys to tell whether an ad format is off, and tells
 * subscribers when the answer may have changed. The state is static and shared by the whole
 * program, without locking. Setters go through Set, which raises the event; the combined queries
 * ask the remote manager on each call and keep no copy.
 */
#include "sdk/ads/AdsAvailability.h"

#include "engine/core/Application.h"
#include "sdk/core/IInitializableExtensions.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"

namespace Zendrel::Ads {

using RemoteConfig::RemoteConfigManager;

// Created at first use and never deleted, so it can be subscribed to or raised at any point of
// static construction or destruction.
engine::Event<>& AdsAvailability::Changed() {
    static auto* event = new engine::Event<>();
    return *event;
}

void AdsAvailability::Set(bool& field, bool value) {
    // Setting the same value again is silent; the field is written before the event so that
    // handlers read the new value.
    if (field == value) return;
    field = value;
    Changed().Invoke();
}

bool AdsAvailability::DisableInterstitialAds() {
    return _disableInterstitialAds;
}
void AdsAvailability::SetDisableInterstitialAds(bool value) {
    Set(_disableInterstitialAds, value);
}
bool AdsAvailability::DisableRewardedAds() {
    return _disableRewardedAds;
}
void AdsAvailability::SetDisableRewardedAds(bool value) {
    Set(_disableRewardedAds, value);
}
bool AdsAvailability::DisableBannerAds() {
    return _disableBannerAds;
}
void AdsAvailability::SetDisableBannerAds(bool value) {
    Set(_disableBannerAds, value);
}
bool AdsAvailability::DisableIntrinsicAds() {
    return _disableIntrinsicAds;
}
void AdsAvailability::SetDisableIntrinsicAds(bool value) {
    Set(_disableIntrinsicAds, value);
}

// Either source can turn the format off, so a remote false can't undo a local true.
bool AdsAvailability::InterstitialAdsDisabled() {
    return _disableInterstitialAds || IsDisabledRemotely("disable_interstitial_ads");
}
bool AdsAvailability::RewardedAdsDisabled() {
    return _disableRewardedAds || IsDisabledRemotely("disable_rewarded_ads");
}
bool AdsAvailability::BannerAdsDisabled() {
    return _disableBannerAds || IsDisabledRemotely("disable_banner_ads");
}
bool AdsAvailability::IntrinsicAdsDisabled() {
    return _disableIntrinsicAds || IsDisabledRemotely("disable_intrinsic_ads");
}

bool AdsAvailability::IsDisabledRemotely(std::string_view key) {
    // Checked first so that a mere query does not reach Instance.
    if (!RemoteConfigManager::InstanceExists()) return false;
    bool value = false;
    return RemoteConfigManager::Instance().TryGetBool(key, value) && value;
}

void AdsAvailability::Refresh() {
    Changed().Invoke();
}

engine::SubscriptionToken AdsAvailability::AddChanged(std::function<void()> handler) {
    return Changed().Subscribe(std::move(handler));
}

bool AdsAvailability::RemoveChanged(engine::SubscriptionToken token) {
    return Changed().Unsubscribe(token);
}

// Writes the fields directly instead of through Set, so no handler runs during the reset. Clearing
// the hook flag lets RegisterRemoteConfigHook work again afterwards.
void AdsAvailability::ResetStaticFields() {
    _disableInterstitialAds = false;
    _disableRewardedAds = false;
    _disableBannerAds = false;
    _disableIntrinsicAds = false;
    Changed().Clear();
    _remoteConfigHookRegistered = false;
}

void AdsAvailability::RegisterRemoteConfigHook() {
    if (_remoteConfigHookRegistered) return;
    _remoteConfigHookRegistered = true;
    Core::IInitializableExtensions::RunOnInitialized(RemoteConfigManager::Instance(),
                                                     &AdsAvailability::Refresh);
}

void AdsAvailability::RegisterLoadHooks() {
    // The reset belongs in the earlier phase: run after the hook, it would clear the flag and drop
    // subscribers added meanwhile.
    engine::Application::RunOnLoad(engine::LoadPhase::SubsystemRegistration,
                                   &AdsAvailability::ResetStaticFields);
    engine::Application::RunOnLoad(engine::LoadPhase::BeforeSceneLoad,
                                   &AdsAvailability::RegisterRemoteConfigHook);
}

}  // namespace Zendrel::Ads
