#pragma once

#include <limits>

namespace app {

// What the bot sees of one thing on the road: where it is, how big, and how fast it comes at the car.
struct SeenObject {
    // Threat: anything that hurts on contact (traffic, barriers, shots, missiles in flight, bombs).
    // Warning: a missile's lane sign; the lane is about to be swept, so it is no place to stay, but it may
    // be crossed until the missile flies. Boss: a big enemy body, lined up with to shoot it.
    enum class Kind { Threat, Boss, Pickup, Warning };
    Kind kind = Kind::Threat;
    float x = 0.0f;
    float z = 0.0f;
    float width = 1.6f;
    float length = 3.2f;
    // Closing speed towards the car in units a second (negative: it catches up from behind), as seen from
    // frame to frame; NaN while not known yet (the road's speed is assumed then).
    float speed = std::numeric_limits<float>::quiet_NaN();
    // How long it has been on screen, in seconds (kept for missile signs).
    float age = 0.0f;
};

}  // namespace app
