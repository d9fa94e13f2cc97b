#pragma once

#include <limits>

namespace app {

// What the bot sees of one thing on the road: where it is, how big, and how fast it comes at the car.
struct SeenObject {
    // Threat: what kills on contact (barriers, missiles in flight, obstacles). Traffic: an enemy car, and
    // Shot: enemy fire and bombs; both take some of the car's life, a shot less. Boss: a big enemy body,
    // lined up with to shoot it. Warning: a missile's lane sign, at the place where its missile waits (x the
    // lane, z and length the missile's): the lane is swept once the sign has shown for the step time.
    enum class Kind { Threat, Boss, Pickup, Warning, Shot, Traffic };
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
    // A missile sign that slides after the car: its lane is not settled until the missile flies.
    bool homing = false;
    // A missile waiting for its sign while others of its group fire: its lane is swept no sooner than the
    // step time from now, maybe much later.
    bool waiting = false;
    // A missile on its way: where it is, is seen (z), no longer guessed from its sign's age.
    bool flying = false;
    // A sign's step time, from the pace of its blink, in seconds; 0 when not seen (taken from the road's
    // speed).
    float stepTime = 0.0f;
};

}  // namespace app
