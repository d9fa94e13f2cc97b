#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/storage/JsonMapping.h"
#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"

// A ranking season: the year and its number within the year, from 1. Seasons are counted from the year's
// first Sunday, "ranking_season_duration" long (a week by default), so with the default they turn at Sunday
// 00:00 of the ranking clock (trusted UTC). The text form "2024-10" is also the season's folder on the
// ranking server. Kept in the save and in ranking documents as an object {"year", "index"}.
struct RankingSeason {
    static constexpr std::string_view kSaveTag = "RankingSeason";
    static constexpr engine::TimeSpan DefaultSeasonDuration{7 * engine::TimeSpan::TicksPerDay};

    int32_t year = 0;
    int32_t index = 0;

    constexpr RankingSeason() = default;
    constexpr RankingSeason(int32_t y, int32_t i) : year(y), index(i) {}
    // The season that holds the date.
    explicit RankingSeason(engine::DateTime date);

    // Year 0, index 0: no season (the default of the season keys).
    static constexpr RankingSeason Invalid() { return RankingSeason{}; }

    // "ranking_season_duration" as remote configuration gives it now; the default when absent, unreadable,
    // zero or negative (the last three with a warning).
    static engine::TimeSpan SeasonDuration();

    int32_t Year() const { return year; }
    int32_t Index() const { return index; }
    bool IsValid() const { return year > 0 && index > 0; }

    engine::DateTime StartingDateTime() const;
    engine::DateTime EndingDateTime() const;
    RankingSeason Previous() const;
    std::string ToString() const;

    friend bool operator==(const RankingSeason&, const RankingSeason&) = default;

    static constexpr auto JsonFields() {
        return std::tuple{engine::JsonField{"year", &RankingSeason::year},
                          engine::JsonField{"index", &RankingSeason::index}};
    }
};

template <>
struct std::hash<RankingSeason> {
    size_t operator()(const RankingSeason& s) const noexcept {
        return std::hash<int64_t>{}((static_cast<int64_t>(s.year) << 32) ^ static_cast<uint32_t>(s.index));
    }
};
