#pragma once

#include <climits>
#include <map>
#include <vector>

#include "engine/async/Event.h"
#include "engine/async/SubscriptionToken.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "sdk/ads/AIntrinsicAdController.h"

namespace Zendrel::Ads {

// One spot holding a placement per provider: at the end of a frame in which a load result arrived, the loaded
// placement whose provider comes first in the provider priority list is shown and the others hidden.
class AggregateIntrinsicAdController : public engine::Behaviour {
  public:
    std::vector<engine::Ref<AIntrinsicAdController>> _intrinsicAdControllers;
    engine::Vector2 _targetSize;
    engine::Event<> OnHide;
    engine::Event<> OnShow;

    // Rank of x minus rank of y; a placement without a rank counts as INT_MAX.
    int Compare(const AIntrinsicAdController* x, const AIntrinsicAdController* y) const;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    int RankOf(const AIntrinsicAdController* placement) const;
    bool RefreshPending() const { return _refreshPending; }

  private:
    struct Listening {
        engine::Ref<AIntrinsicAdController> placement;
        engine::SubscriptionToken loaded;
        engine::SubscriptionToken failed;
    };
    void Refresh();

    std::map<const AIntrinsicAdController*, int> _priorities;
    bool _refreshPending = false;
    std::vector<Listening> _listening;
};

}  // namespace Zendrel::Ads
