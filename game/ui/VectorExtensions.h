#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// The game's own vector helpers (the SDK core has a class of the same name in its namespace).
class VectorExtensions {
  public:
    static constexpr engine::Vector2 WithX(engine::Vector2 v, float x) { return {x, v.y}; }
    static constexpr engine::Vector2 WithY(engine::Vector2 v, float y) { return {v.x, y}; }
    static constexpr engine::Vector3 WithX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
    static constexpr engine::Vector3 WithY(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
    static constexpr engine::Vector3 WithZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }

    // True when any coordinate is exactly 0.
    static constexpr bool HasZeros(engine::Vector2 v) { return v.x == 0.0f || v.y == 0.0f; }
    static constexpr bool HasZeros(engine::Vector3 v) { return v.x == 0.0f || v.y == 0.0f || v.z == 0.0f; }
};
