#pragma once

#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "game/car/MoveCarro.h"

// Scripted touches on the road: a road x (and depth) turned into a screen point through the run camera, so
// that a test or an e2e script can steer the car to a place on the road. The camera follows the car, so
// take the point again on every frame of a drag.
struct RoadTouch {
    // The camera whose rays the car reads: the car's touch camera, else the main camera.
    static const engine::Camera* RunCamera() {
        if (auto* carro = MoveCarro::Instance.get())
            if (auto* cam = carro->camTouch.get()) return cam;
        return engine::Camera::main();
    }

    // The screen point (pixels from the bottom left) where the road point (x, y, z) is seen; (-1, -1) without
    // a camera or for a point behind it.
    static engine::Vector2 ScreenPoint(float x, float z = -6.0f, float y = 0.0f) {
        const auto* cam = RunCamera();
        if (!cam) return {-1.0f, -1.0f};
        engine::Vector3 p = cam->WorldToScreenPoint({x, y, z});
        if (p.z <= 0.0f) return {-1.0f, -1.0f};
        return {p.x, p.y};
    }

    // The same without a running game, for scripts written ahead of a run: the run camera at its start pose
    // (rig at (0, 6.8, -9.8) pitched 45 degrees down, looking along +z), with a vertical field of view and
    // a screen size. A stage run's default sensitivity gives 85 degrees, the event modes 75.
    static engine::Vector2 StartPoseScreenPoint(float x, float z = -6.0f, float fieldOfView = 85.0f,
                                                int width = 1080, int height = 1920, float y = 0.0f) {
        constexpr float kGrau = 3.14159265358979f / 180.0f;
        const float pitch = 45.0f * kGrau;
        const float rx = x, ry = y - 6.8f, rz = z + 9.8f;
        // Camera axes: forward (0, -sin, cos), up (0, cos, sin), right (1, 0, 0).
        const float profundidade = -ry * std::sin(pitch) + rz * std::cos(pitch);
        if (profundidade <= 0.0f || width <= 0 || height <= 0) return {-1.0f, -1.0f};
        const float altura = ry * std::cos(pitch) + rz * std::sin(pitch);
        const float meia = std::tan(fieldOfView * 0.5f * kGrau);
        const float aspecto = static_cast<float>(width) / static_cast<float>(height);
        const float sx = rx / (profundidade * meia * aspecto);
        const float sy = altura / (profundidade * meia);
        return {(sx + 1.0f) * 0.5f * static_cast<float>(width),
                (sy + 1.0f) * 0.5f * static_cast<float>(height)};
    }

    // Injected for the next frame.
    static void Began(float x, float z = -6.0f, int finger = 0) {
        engine::Input::InjectTouch(engine::TouchPhase::Began, ScreenPoint(x, z), finger);
    }
    static void Moved(float x, float z = -6.0f, int finger = 0) {
        engine::Input::InjectTouch(engine::TouchPhase::Moved, ScreenPoint(x, z), finger);
    }
    static void Ended(float x, float z = -6.0f, int finger = 0) {
        engine::Input::InjectTouch(engine::TouchPhase::Ended, ScreenPoint(x, z), finger);
    }
};
