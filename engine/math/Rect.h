#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned rectangle from (x, y) spanning width and height. Minimums are inclusive, maximums
// exclusive, so rectangles laid edge to edge never both claim a point.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float ax, float ay, float aWidth, float aHeight)
        : x(ax), y(ay), width(aWidth), height(aHeight) {}
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    // Setting one edge keeps the opposite edge where it is.
    constexpr void SetXMin(float v) {
        width = xMax() - v;
        x = v;
    }
    constexpr void SetYMin(float v) {
        height = yMax() - v;
        y = v;
    }
    constexpr void SetXMax(float v) { width = v - x; }
    constexpr void SetYMax(float v) { height = v - y; }

    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    constexpr void SetCenter(Vector2 c) {
        x = c.x - width * 0.5f;
        y = c.y - height * 0.5f;
    }

    // With allowInverse, a negative width or height is read as the same rectangle drawn the other way.
    bool Contains(Vector2 point, bool allowInverse = false) const;
    bool Contains(Vector3 point, bool allowInverse = false) const {
        return Contains(point.xy(), allowInverse);
    }
    // True when the interiors intersect: touching edges do not overlap.
    bool Overlaps(const Rect& other, bool allowInverse = false) const;
    // The same area with non-negative width and height.
    Rect Normalized() const;

    friend constexpr bool operator==(const Rect& a, const Rect& b) = default;
};

}  // namespace engine
