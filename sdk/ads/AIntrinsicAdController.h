#pragma once

#include <optional>
#include <string>

#include "engine/async/Event.h"
#include "engine/async/SubscriptionToken.h"
#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Widget.h"
#include "sdk/ads/AdInfo.h"

namespace Zendrel::Ads {

// One in-game ad surface: the UI graphic or renderer of its object that an in-game ad SDK draws on. It shows
// only while in-game ads are enabled, its provider is allowed by the remote list, no forced hiding is asked
// for and an ad is loaded (or Show is called); it fits the object into a target box when an ad loads, and
// reports loaded, load failed, opened (shown) and closed (hidden) with the format "intrinsic". Main thread;
// the concrete placements bring their SDK's reports here first.
class AIntrinsicAdController : public engine::Behaviour {
  public:
    static constexpr const char* AdFormat = "intrinsic";

    bool _autoShowOnLoaded = true;
    // Width and height of the box the object's scale is fitted into; a zero side turns fitting off.
    engine::Vector2 _targetSize;
    engine::Event<> OnAdLoaded;
    engine::Event<const std::string&> OnAdLoadFailed;
    engine::Event<> OnHide;
    engine::Event<> OnShow;

    virtual std::string ProviderName() const = 0;
    virtual std::optional<std::string> PlacementName() const { return std::nullopt; }
    virtual std::optional<std::string> AdUnitId() const { return std::nullopt; }

    bool IsLoaded() const { return _isLoaded; }
    // The graphic's enabled state, else the renderer's, else false.
    bool IsShown();
    bool AutoShowOnLoaded() const { return _autoShowOnLoaded; }
    void SetAutoShowOnLoaded(bool value) { _autoShowOnLoaded = value; }

    virtual void Show();
    virtual void Hide();
    // An aggregate decides from now on.
    virtual void MarkAsBeingControlled() { _autoShowOnLoaded = false; }
    bool TrySetVisible(bool visible);
    void ForceHide(bool hide);
    void RefreshForceHide();
    void HideForAvailability();
    bool ShouldShowFromThisProvider() const;
    virtual AdInfo GetAdInfo() const;

    void Awake() override;
    void OnDestroy() override;

    // Inspection.
    bool IsForceHidden() const { return _forceHide; }
    bool ShowRequested() const { return _showRequested; }

  protected:
    virtual void OnIntrinsicAdsEnabled() {}
    virtual void InitializeProvider() {}
    void SetIsLoaded(bool value) { _isLoaded = value; }

  private:
    engine::Task<> WakeUpAsync();
    void HandleAvailabilityChanged();
    void HandleAdLoaded();
    void HandleAdLoadFailed(const std::string& error);
    void FitToTarget();
    engine::ui::Widget* Graphic();
    engine::Renderer* SurfaceRenderer();

    bool _isLoaded = false;
    engine::Ref<engine::ui::Widget> _graphic;
    engine::Ref<engine::Renderer> _renderer;
    bool _lookedUp = false;
    bool _forceHide = false;
    bool _disabledByAvailability = false;
    bool _forceHideRequested = false;
    bool _disabledByProvider = false;
    bool _showRequested = false;
    engine::SubscriptionToken _availabilitySubscription;
    engine::SubscriptionToken _loadedSubscription;
    engine::SubscriptionToken _failedSubscription;
};

}  // namespace Zendrel::Ads
