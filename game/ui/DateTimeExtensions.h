#pragma once

#include "engine/text/DateTime.h"

// Sunday arithmetic of the weekly ranking seasons. Results are midnights and keep the kind of their input.
class DateTimeExtensions {
  public:
    // Midnight of the last Sunday at or before the date (the date itself when it is a Sunday).
    static engine::DateTime FindLastSunday(engine::DateTime date);
    // Midnight of the next Sunday at or after the date (the date itself when it is a Sunday).
    static engine::DateTime FindNextSunday(engine::DateTime date);
    // The first Sunday of the year (the year is clamped to 1..9999); the seasons count from it.
    static engine::DateTime FirstSundayOfYear(int year);
};
