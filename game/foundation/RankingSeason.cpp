#include "game/foundation/RankingSeason.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "game/ui/DateTimeExtensions.h"
#include "sdk/core/SerializableTimeSpan.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"

namespace {

constexpr const char* kDurationKey = "ranking_season_duration";

// first + count × duration, or nullopt when that leaves the calendar.
std::optional<engine::DateTime> Offset(engine::DateTime first, int64_t count, engine::TimeSpan duration) {
    int64_t shift = 0;
    int64_t ticks = 0;
    if (__builtin_mul_overflow(count, duration.Ticks(), &shift)) return std::nullopt;
    if (__builtin_add_overflow(first.Ticks(), shift, &ticks)) return std::nullopt;
    if (!engine::DateTime::IsValidTicks(ticks)) return std::nullopt;
    return engine::DateTime(ticks, engine::DateTimeKind::Utc);
}

engine::DateTime FirstSunday(int32_t year) {
    return engine::DateTime::SpecifyKind(DateTimeExtensions::FirstSundayOfYear(year),
                                         engine::DateTimeKind::Utc);
}

// The year's first Sunday + count seasons. A remote duration that would carry a season's bounds off the
// calendar is not a season length anyone meant: the default stands in for it.
engine::DateTime SeasonBound(int32_t year, int64_t count) {
    const engine::DateTime first = FirstSunday(year);
    if (auto bound = Offset(first, count, RankingSeason::SeasonDuration())) return *bound;
    engine::Log::Warning("RankingSeason: \"ranking_season_duration\" puts a season of " +
                         std::to_string(year) + " off the calendar; using 7 days");
    if (auto bound = Offset(first, count, RankingSeason::DefaultSeasonDuration)) return *bound;
    return count < 0 ? engine::DateTime::MinValue : engine::DateTime::MaxValue;
}

}  // namespace

engine::TimeSpan RankingSeason::SeasonDuration() {
    std::optional<std::string> text;
    if (!Zendrel::RemoteConfig::RemoteConfigManager::Instance().TryGetString(kDurationKey, text) || !text) {
        return DefaultSeasonDuration;
    }
    engine::TimeSpan duration;
    try {
        duration = Zendrel::Core::SerializableTimeSpan::Parse(*text);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "RankingSeason");
        return DefaultSeasonDuration;
    }
    // A season of no length would put every date in a season of its own (and divide by zero).
    if (duration <= engine::TimeSpan::Zero) {
        engine::Log::Warning("RankingSeason: \"ranking_season_duration\" is not positive; using 7 days");
        return DefaultSeasonDuration;
    }
    return duration;
}

RankingSeason::RankingSeason(engine::DateTime date) {
    const engine::DateTime lastSunday = DateTimeExtensions::FindLastSunday(date);
    year = lastSunday.Year();
    const engine::DateTime first = FirstSunday(year);
    const engine::TimeSpan duration = SeasonDuration();
    const int64_t elapsed = std::max<int64_t>(0, (date - first).Ticks());
    int64_t count = elapsed / duration.Ticks();
    if (count >= std::numeric_limits<int32_t>::max()) {
        engine::Log::Warning(
            "RankingSeason: \"ranking_season_duration\" is too short to number the seasons; "
            "using 7 days");
        count = elapsed / DefaultSeasonDuration.Ticks();
    }
    index = static_cast<int32_t>(count + 1);
}

engine::DateTime RankingSeason::StartingDateTime() const {
    return SeasonBound(year, static_cast<int64_t>(index) - 1);
}

engine::DateTime RankingSeason::EndingDateTime() const {
    return SeasonBound(year, index);
}

RankingSeason RankingSeason::Previous() const {
    if (index < 2) {
        // The season of the last second of the year before: 52 or 53 with the default duration.
        const int32_t before = std::clamp(year - 1, 1, 9999);
        return RankingSeason(engine::DateTime(before, 12, 31, 23, 59, 59, engine::DateTimeKind::Utc));
    }
    return RankingSeason(year, index - 1);
}

std::string RankingSeason::ToString() const {
    return std::to_string(year) + "-" + std::to_string(index);
}
