/*
 * Runs an ad drawn by a widget or a renderer on its own object. Awake starts WakeUpAsync, which
 * waits for the ads manager, works out whether the ad is blocked, subscribes to load and
 * availability changes and, if allowed, initialises the provider. Those callbacks then drive Show
 * and Hide. _forceHide blocks showing for any of three causes: an explicit request, the provider
 * list or the availability switch. _showRequested separately remembers whether the ad is wanted.
 */
#include "sdk/ads/AIntrinsicAdController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/StringUtil.h"
#include "sdk/ads/AdsAvailability.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/core/IInitializableExtensions.h"
#include "sdk/core/TaskExtensions.h"

namespace Zendrel::Ads {

engine::ui::Widget* AIntrinsicAdController::Graphic() {
    // The flag, not a null test, marks the lookup as done, so an object with neither component is
    // searched only once. Components added later are not noticed.
    if (!_lookedUp) {
        _lookedUp = true;
        _graphic = gameObject().GetComponent<engine::ui::Widget>();
        _renderer = gameObject().GetComponent<engine::Renderer>();
    }
    return _graphic.get();
}

engine::Renderer* AIntrinsicAdController::SurfaceRenderer() {
    // Called for its side effect: the shared lookup also fills _renderer.
    Graphic();
    return _renderer.get();
}

bool AIntrinsicAdController::IsShown() {
    if (auto* graphic = Graphic()) return graphic->enabled();
    if (auto* renderer = SurfaceRenderer()) return renderer->enabled();
    return false;
}

bool AIntrinsicAdController::TrySetVisible(bool visible) {
    // The widget takes precedence; when both exist, the renderer is left untouched.
    if (auto* graphic = Graphic()) {
        graphic->setEnabled(visible);
        return true;
    }
    if (auto* renderer = SurfaceRenderer()) {
        renderer->setEnabled(visible);
        return true;
    }
    return false;
}

void AIntrinsicAdController::Show() {
    // Recorded before the checks, so a request made while ads are disabled can be met when they
    // come back.
    _showRequested = true;
    if (AdsAvailability::IntrinsicAdsDisabled() || _forceHide || IsShown()) return;
    if (!TrySetVisible(true)) return;
    OnShow.Invoke();
    AdsManager::LogAdOpenedToAnalytics(GetAdInfo());
}

void AIntrinsicAdController::Hide() {
    _showRequested = false;
    // The event and the analytics entry follow only a real change from shown to hidden, so
    // repeated calls report nothing.
    if (!IsShown() || !TrySetVisible(false)) return;
    OnHide.Invoke();
    AdsManager::LogAdClosedToAnalytics(GetAdInfo());
}

void AIntrinsicAdController::ForceHide(bool hide) {
    _forceHideRequested = hide;
    if (hide) {
        _forceHide = true;
        Hide();
    } else {
        // Releasing only recomputes the block from the other two causes. Nothing becomes visible
        // until Show runs again.
        _forceHide = _disabledByProvider || _disabledByAvailability;
    }
}

void AIntrinsicAdController::RefreshForceHide() {
    _forceHide = _forceHideRequested || _disabledByProvider || _disabledByAvailability;
}

void AIntrinsicAdController::HideForAvailability() {
    // Hide withdraws the show request, so it is put back afterwards; otherwise the ad would not
    // return once ads are enabled again.
    const bool requested = _showRequested;
    Hide();
    _showRequested = requested;
}

bool AIntrinsicAdController::ShouldShowFromThisProvider() const {
    auto* manager = AdsManager::Instance();
    const auto allowed = manager ? manager->IntrinsicAdProvidersList() : std::nullopt;
    // No manager or no list permits every provider, whereas a list that is present but empty
    // permits none.
    if (!allowed) return true;
    const std::string provider = ProviderName();
    return std::any_of(allowed->begin(), allowed->end(),
                       [&](const std::string& name) { return engine::EqualsIgnoreCase(name, provider); });
}

AdInfo AIntrinsicAdController::GetAdInfo() const {
    AdInfo info(ProviderName(), AdFormat);
    info.NetworkName = ProviderName();
    info.AdUnit = AdUnitId();
    info.Placement = PlacementName();
    return info;
}

void AIntrinsicAdController::Awake() {
    Core::TaskExtensions::Forget(WakeUpAsync());
}

engine::Task<> AIntrinsicAdController::WakeUpAsync() {
    // The object may be destroyed during the wait, so this reference is tested before any member
    // is touched again.
    engine::Ref<AIntrinsicAdController> self(this);
    auto* manager = AdsManager::Instance();
    if (manager && !manager->IsInitialized()) {
        // The object stays inactive while waiting and is activated again before the block is
        // worked out.
        gameObject().SetActive(false);
        auto ready =
            Core::IInitializableExtensions::WaitUntilInitialized(*manager, destroyCancellationToken());
        co_await ready;  // a cancellation (destroyed meanwhile) ends the step silently
        if (!self) co_return;
        gameObject().SetActive(true);
    }
    _disabledByAvailability = AdsAvailability::IntrinsicAdsDisabled();
    _disabledByProvider = !ShouldShowFromThisProvider();
    _forceHide = _disabledByProvider || _forceHideRequested || _disabledByAvailability;
    _loadedSubscription = OnAdLoaded.Subscribe([this] { HandleAdLoaded(); });
    _failedSubscription =
        OnAdLoadFailed.Subscribe([this](const std::string& error) { HandleAdLoadFailed(error); });
    _availabilitySubscription = AdsAvailability::AddChanged([self] {
        if (auto* controller = self.get()) controller->HandleAvailabilityChanged();
    });
    if (_disabledByAvailability || _forceHide) {
        gameObject().SetActive(false);
    } else {
        // Comes after the subscriptions, so a load result raised during initialisation reaches the
        // handlers.
        InitializeProvider();
        TrySetVisible(false);
    }
}

void AIntrinsicAdController::OnDestroy() {
    AdsAvailability::RemoveChanged(_availabilitySubscription);
}

void AIntrinsicAdController::HandleAvailabilityChanged() {
    if (AdsAvailability::IntrinsicAdsDisabled()) {
        _forceHide = true;
        _disabledByAvailability = true;
        HideForAvailability();
        gameObject().SetActive(false);
        return;
    }
    // Only a change from disabled to enabled goes further; a repeated notice must not initialise
    // the provider again.
    if (!_disabledByAvailability) return;
    _disabledByAvailability = false;
    _disabledByProvider = !ShouldShowFromThisProvider();
    // Availability is back, but another cause still blocks the ad, so the object stays inactive
    // and the provider is not initialised here.
    if (_forceHideRequested || _disabledByProvider) {
        _forceHide = true;
        return;
    }
    _forceHide = false;
    InitializeProvider();
    gameObject().SetActive(true);
    OnIntrinsicAdsEnabled();
    // A request kept through the disabled period is met at once only if an ad has already loaded.
    if (_showRequested && _isLoaded) Show();
}

void AIntrinsicAdController::HandleAdLoaded() {
    _isLoaded = true;
    AdsManager::LogAdLoadedToAnalytics(GetAdInfo(), 0.0);
    // Scaling comes before showing, so the ad does not appear at its old size first.
    FitToTarget();
    if (_autoShowOnLoaded) Show();
}

void AIntrinsicAdController::FitToTarget() {
    // A zero on either side of the target turns fitting off, which also keeps the division below
    // valid.
    if (_targetSize.x == 0.0f || _targetSize.y == 0.0f) return;
    auto& t = transform();
    const engine::Vector3 scale = t.localScale();
    // A flat object has no aspect to keep.
    if (scale.y == 0.0f || !std::isfinite(scale.x / scale.y)) return;
    const float aspect = scale.x / scale.y;
    // The side that would overflow first sets the scale. For a 3 by 3 target, 4 by 2 has aspect 2,
    // above 1, and becomes 3 by 1.5; 2 by 4 has aspect 0.5 and becomes 1.5 by 3. Depth is kept.
    engine::Vector3 fitted = aspect > _targetSize.x / _targetSize.y
                                 ? engine::Vector3(_targetSize.x, _targetSize.x / aspect, scale.z)
                                 : engine::Vector3(_targetSize.y * aspect, _targetSize.y, scale.z);
    const engine::Vector3 d = fitted - scale;
    // This is a squared distance, so a change shorter than 0.00001 leaves the transform alone.
    if (d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f) t.setLocalScale(fitted);
}

void AIntrinsicAdController::HandleAdLoadFailed(const std::string& error) {
    // Cleared so that a later return of availability does not show an ad whose latest load failed.
    _isLoaded = false;
    AdsManager::LogAdLoadFailedToAnalytics(ProviderName(), AdFormat, error, AdUnitId().value_or(""));
    Hide();
}

}  // namespace Zendrel::Ads
