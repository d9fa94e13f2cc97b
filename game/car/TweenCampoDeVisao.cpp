/*
 * Blends the camera's field of view between from and to; without a camera, reading gives from and
 * writing does nothing.
 */
#include "game/car/TweenCampoDeVisao.h"

#include "engine/core/GameObject.h"

engine::Camera* TweenCampoDeVisao::Camera() const {
    if (!camera_) camera_ = gameObject().GetComponent<engine::Camera>();
    return camera_.get();
}

float TweenCampoDeVisao::value() const {
    auto* cam = Camera();
    return cam ? cam->fieldOfView() : from;
}

void TweenCampoDeVisao::setValue(float campo) {
    if (auto* cam = Camera()) cam->setFieldOfView(campo);
}

void TweenCampoDeVisao::OnUpdate(float v, bool) {
    // From 60 to 80, a v of 0.25 gives 65.
    setValue(from + (to - from) * v);
}
