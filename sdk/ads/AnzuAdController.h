#pragma once

#include <optional>
#include <string>

#include "engine/async/SubscriptionToken.h"
#include "engine/core/Ref.h"
#include "sdk/ads/AIntrinsicAdController.h"
#include "services/BillboardAd.h"
#include "services/IBillboardAdsService.h"

namespace Zendrel::Ads {

// A placement on a billboard of the in-game billboard ad SDK: loaded while the billboard's channel plays;
// revenue arrives through the SDK's URI-scheme hook; billboards that take taps get an AnzuClickable.
class AnzuAdController : public AIntrinsicAdController {
  public:
    engine::Ref<services::BillboardAd> _anzuAd;
    engine::Ref<engine::Behaviour> _anzuStats;
    std::string _schema = "anzu.korvane";

    std::string ProviderName() const override { return "Anzu"; }
    std::optional<std::string> PlacementName() const override;

    void Show() override;
    void Hide() override;
    void MarkAsBeingControlled() override;

    void Start() override;
    void OnDestroy() override;

    // The revenue report of the URI-scheme hook.
    static void OnRevenueHook(const services::IBillboardAdsService::HookData& data);

  protected:
    void InitializeProvider() override;

  private:
    engine::SubscriptionToken _emptySubscription;
    engine::SubscriptionToken _playbackSubscription;
};

}  // namespace Zendrel::Ads
