/*
 * Finds where a camera ray meets a plane by putting origin + direction * t into the plane's
 * equation and solving for t.
 */
#include "game/ui/CameraExtensions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Camera.h"

Plano Plano::ThroughPoint(engine::Vector3 planeNormal, engine::Vector3 point) {
    const engine::Vector3 n = planeNormal.normalized();
    // With the normal up and the point (0, 3, 0) the distance is -3.
    return Plano(n, -engine::Vector3::Dot(n, point));
}

std::optional<engine::Vector3> CameraExtensions::ViewportPointToPlanePoint(const engine::Camera& camera,
                                                                           engine::Vector3 viewportPoint,
                                                                           const Plano& plane) {
    const engine::Ray ray = camera.ViewportPointToRay(viewportPoint);
    const float d = engine::Vector3::Dot(plane.normal, ray.direction);
    // A millionth of |d| is always below |d|, so the fixed floor decides: zero or a few denormals
    // count as parallel, which keeps zero out of the division.
    const float nearZero = std::max(1e-6f * std::fabs(d), 8.0f * std::numeric_limits<float>::denorm_min());
    if (std::fabs(d) < nearZero) return std::nullopt;
    const float t = (-engine::Vector3::Dot(plane.normal, ray.origin) - plane.distance) / d;
    // Written as a negation so that a NaN is refused too.
    if (!(t > 0.0f)) return std::nullopt;
    return ray.origin + ray.direction * t;
}
