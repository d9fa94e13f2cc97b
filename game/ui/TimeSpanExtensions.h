#pragma once

#include <string>

#include "engine/text/TimeSpan.h"

// Countdown texts of the live-operation screens.
class TimeSpanExtensions {
  public:
    // One unit, rounded up in the largest one: 2 d 3 h gives "3d", 1 h exactly "1h", 45 min 30 s "45m",
    // 59 s "59s"; a negative span gives "-".
    static std::string ToRankingTimer(engine::TimeSpan span);
    // "05h 03m 09s", "03m 09s" or "09s" (hours of the day); zero or less gives the localised "ultimaChance".
    static std::string ToSpecialOfferTimer(engine::TimeSpan span);
};
