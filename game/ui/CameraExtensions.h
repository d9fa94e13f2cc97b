#pragma once

#include <optional>

#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

// A plane through the points p with normal · p + distance = 0 (the normal kept unit length).
struct Plano {
    engine::Vector3 normal = engine::Vector3::up;
    float distance = 0.0f;

    Plano() = default;
    Plano(engine::Vector3 planeNormal, float planeDistance)
        : normal(planeNormal.normalized()), distance(planeDistance) {}
    // The plane with this normal through the point.
    static Plano ThroughPoint(engine::Vector3 planeNormal, engine::Vector3 point);
};

class CameraExtensions {
  public:
    // Where the camera's ray through the viewport point meets the plane in front of the camera; none when the
    // ray runs parallel to the plane or meets it behind the camera.
    static std::optional<engine::Vector3> ViewportPointToPlanePoint(const engine::Camera& camera,
                                                                    engine::Vector3 viewportPoint,
                                                                    const Plano& plane);
};
