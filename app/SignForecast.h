#pragma once

#include <span>

namespace app {

// When the still-hidden signs of a missile group will show, guessed from the signs of the group that have:
// a layout that shows its signs one after another keeps its pace, and goes on across the road from the
// newest sign outwards. Pure, for tests.
class SignForecast {
  public:
    struct Sign {
        float x = 0.0f;    // the lane
        float age = 0.0f;  // seconds since it showed
    };
    // Seconds until the sign of the group's waiting missile in lane x shows; negative when the pace cannot
    // be told yet (no two signs have shown at different times). `waiting` holds the lanes of all the group's
    // waiting missiles.
    static float ShowsIn(std::span<const Sign> shown, std::span<const float> waiting, float x);
};

}  // namespace app
