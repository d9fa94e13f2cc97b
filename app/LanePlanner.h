#pragma once

#include <vector>

#include "app/RoadView.h"

namespace app {

// The bot's steering: the next three seconds across the road planned over half-lane places, out of the way of
// threats early, through lanes that stay free while the car crosses them, to pick-ups when that is safe and
// in line with a boss. Pure functions of what the bot sees, so a run stays deterministic.
class LanePlanner {
  public:
    static constexpr float kLanes[5] = {-4.0f, -2.0f, 0.0f, 2.0f, 4.0f};
    // Lateral speed of the finger in road units a second: a quick thumb, not a teleport.
    static constexpr float kFingerSpeed = 16.0f;
    // Nothing counts as later than this many seconds: the road beyond is off screen anyway.
    static constexpr float kHorizon = 8.0f;
    // The car as the plan takes it.
    static constexpr float kCarHalfWidth = 0.8f;
    static constexpr float kCarHalfLength = 1.6f;

    // The road x to steer to now: the next step of the best plan over half-lane places (staying alive
    // first, then pick-ups, lining up with a boss, keeping clear of close calls, resting in a middle lane,
    // moving little). It stays put on a tie, so the car does not weave. Pure, for tests.
    static float ChooseX(const RoadView& view);
    // The lane (0-4) the plan heads for, where it is three quarters of a second on. Pure, for tests.
    static int ChooseLane(const RoadView& view);
    // Seconds until the nearest threat reaches the car in each lane (0 when one is beside it, kHorizon
    // when none comes). A missile's sign closes its lane too.
    static std::vector<float> FreeAhead(const RoadView& view);
};

}  // namespace app
