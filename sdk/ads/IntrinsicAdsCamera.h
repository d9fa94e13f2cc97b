#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace Zendrel::Ads {

// Hands the camera that looks at the world to both in-game ad SDKs while enabled.
class IntrinsicAdsCamera : public engine::Behaviour {
  public:
    engine::Ref<engine::Camera> _camera;  // else the camera on this object

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Zendrel::Ads
