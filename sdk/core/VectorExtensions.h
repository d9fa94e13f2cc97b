#pragma once

#include "engine/math/Vector2.h"

namespace Zendrel::Core {

class VectorExtensions {
  public:
    // True when either component is exactly zero (a zero-sized area).
    static bool HasZeros(const engine::Vector2& vector) { return vector.x == 0.0f || vector.y == 0.0f; }
};

}  // namespace Zendrel::Core
