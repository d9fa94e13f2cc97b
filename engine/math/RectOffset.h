#pragma once

namespace engine {

// Insets from the four edges of a rectangle, in pixels.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    bool operator==(const RectOffset&) const = default;
};

}  // namespace engine
