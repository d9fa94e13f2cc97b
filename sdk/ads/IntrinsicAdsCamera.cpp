/*
 * Gives both ad services the same camera on enable and clears it from both on disable, whether or
 * not enabling found one.
 */
#include "sdk/ads/IntrinsicAdsCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/AdServices.h"

namespace Zendrel::Ads {

void IntrinsicAdsCamera::OnEnable() {
    engine::Camera* camera = _camera.get();
    // The assigned camera wins; the fallback is looked up on each enable and not stored.
    if (!camera) camera = gameObject().GetComponent<engine::Camera>();
    if (!camera) {
        engine::Log::Error("[IntrinsicAdsCamera] No camera found! (" + gameObject().name() + ")");
        return;
    }
    services::AdServices::Billboard()->SetManualCamera(camera);
    services::AdServices::NativeDisplay()->SetCamera(camera);
}

void IntrinsicAdsCamera::OnDisable() {
    services::AdServices::Billboard()->ResetManualCamera();
    services::AdServices::NativeDisplay()->SetCamera(nullptr);
}

}  // namespace Zendrel::Ads
