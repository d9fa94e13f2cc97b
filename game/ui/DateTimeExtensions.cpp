/*
 * Finds Sundays by shifting a date's midnight by whole days, with the weekday counted from Sunday
 * as 0. Both searches go through one helper that holds the result inside the calendar.
 */
#include "game/ui/DateTimeExtensions.h"

#include <algorithm>

namespace {

// The calendar's ends have no Sunday beyond them: stay on the end's midnight instead of throwing.
engine::DateTime MidnightPlusDays(engine::DateTime date, int days) {
    const engine::DateTime midnight = date.Date();
    const int64_t shift = static_cast<int64_t>(days) * engine::TimeSpan::TicksPerDay;
    // The sum is checked as a plain number before a DateTime is built from it.
    const int64_t ticks = midnight.Ticks() + shift;
    if (ticks < 0) return engine::DateTime(0, date.Kind());
    if (ticks > engine::DateTime::MaxTicks)
        return engine::DateTime(engine::DateTime::MaxValue.Date().Ticks(), date.Kind());
    return engine::DateTime(ticks, date.Kind());
}

}  // namespace

engine::DateTime DateTimeExtensions::FindLastSunday(engine::DateTime date) {
    // A Wednesday (3) goes back 3 days, a Sunday (0) none.
    return MidnightPlusDays(date, -static_cast<int>(date.DayOfWeek()));
}

engine::DateTime DateTimeExtensions::FindNextSunday(engine::DateTime date) {
    // A Wednesday gives (7 - 3) % 7 = 4 days; the remainder turns a Sunday's 7 into 0.
    return MidnightPlusDays(date, (7 - static_cast<int>(date.DayOfWeek())) % 7);
}

engine::DateTime DateTimeExtensions::FirstSundayOfYear(int year) {
    return FindNextSunday(engine::DateTime(std::clamp(year, 1, 9999), 1, 1));
}
