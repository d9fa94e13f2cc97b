#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "services/BillboardAd.h"

namespace Zendrel::Ads {

class AnzuAdController;

// Taps on a billboard: a press on it and a release on it within 0.5 s and 40 pixels, while its ad is shown
// and no interface element is under the finger, is one interaction with the ad. The pointer is mouse button
// 0, which the first touch drives.
class AnzuClickable : public engine::Behaviour {
  public:
    float _maxDistanceClickRadius = 40.0f;  // screen pixels
    float _releaseTimeout = 0.5f;           // seconds of real time
    engine::Ref<services::BillboardAd> _anzuAd;
    engine::Ref<AnzuAdController> _anzuAdController;

    void Awake() override;
    void Update() override;

    bool DidHitObject() const;
    static bool IsPointerOverUI();
    static bool RaycastUI(engine::Vector2 screenPos);
    void RestClick() { _clickInProgress = false; }
    bool ClickInProgress() const { return _clickInProgress; }

  private:
    bool _clickInProgress = false;
    float _timeoutTimer = 0.0f;
    engine::Vector2 _clickPosition;
};

}  // namespace Zendrel::Ads
