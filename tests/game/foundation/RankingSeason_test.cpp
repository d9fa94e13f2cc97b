/*
 * Checks the arithmetic between dates and ranking seasons, where season 1 of a year starts on its
 * first Sunday and later ones follow at the configured duration. Each test installs remote
 * defaults first, because the duration is looked up while a season is computed. The tests then go
 * from date to season, from season to its bounds and neighbour, and through durations that must
 * fall back to a week with a warning in the captured log.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "RemoteDefaultsFixture.h"
#include "engine/core/EngineFixture.h"
#include "engine/text/DateTime.h"
#include "game/foundation/RankingSeason.h"

namespace {

engine::DateTime Utc(const char* iso) {
    // The parse result is dereferenced unchecked, so the text must be a valid ISO 8601 date.
    return *engine::DateTime::ParseIso8601(iso);
}

class RankingSeasonTest : public EngineTest {};

TEST_F(RankingSeasonTest, DatesFallInWeeksCountedFromTheYearsFirstSunday) {
    RemoteDefaults defaults({{"ranking_season_duration", "7.00:00:00"}});
    struct Case {
        const char* date;
        RankingSeason season;
    } const cases[] = {
        {"2023-01-01T00:00:00Z", {2023, 1}},  // the year's first Sunday
        {"2023-01-07T23:59:59Z", {2023, 1}},  {"2023-01-08T00:00:00Z", {2023, 2}},
        {"2023-12-31T00:00:00Z", {2023, 53}},  // a Sunday: a 53-season year
        {"2024-01-06T12:00:00Z", {2023, 53}},  // the days before 2024's first Sunday belong to 2023
        {"2024-01-07T00:00:00Z", {2024, 1}},  {"2025-01-01T00:00:00Z", {2024, 52}},
        {"2026-01-01T12:00:00Z", {2025, 52}},  // the headless runs' clock
    };
    // 2023 starts on a Sunday, so 2023-12-31 is 364 days, or 52 weeks, later and opens season 53,
    // which runs until 2024's first Sunday on 7 January.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(RankingSeason(Utc(c.date)), c.season);
    }
}

TEST_F(RankingSeasonTest, BoundsPreviousSeasonAndText) {
    RemoteDefaults defaults;
    const RankingSeason first(2025, 1);
    EXPECT_EQ(first.StartingDateTime(), Utc("2025-01-05T00:00:00Z"));
    EXPECT_EQ(first.Previous(), RankingSeason(2024, 52));
    // The end is exclusive: a season ends at the very instant at which the next one starts.
    EXPECT_EQ(first.Previous().EndingDateTime(), first.StartingDateTime());
    EXPECT_EQ(RankingSeason(2024, 10).Previous(), RankingSeason(2024, 9));
    EXPECT_EQ(RankingSeason(2024, 1).Previous(), RankingSeason(2023, 53));
    EXPECT_EQ(RankingSeason(2024, 10).ToString(), "2024-10");
    // Ten weeks after 7 January 2024 is 17 March.
    EXPECT_EQ(RankingSeason(2024, 10).EndingDateTime(), Utc("2024-03-17T00:00:00Z"));

    EXPECT_FALSE(RankingSeason::Invalid().IsValid());
    EXPECT_FALSE(RankingSeason(2024, 0).IsValid());
    EXPECT_FALSE(RankingSeason(0, 3).IsValid());
    EXPECT_TRUE(RankingSeason(2024, 1).IsValid());

    // Four values with one duplicate leave three, so both year and index must count in equality.
    std::unordered_set<RankingSeason> seen{{2024, 10}, {2024, 10}, {2024, 11}, {2025, 10}};
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(RankingSeasonTest, TheRemoteDurationIsReadAtEveryUseAndBadValuesReadAsAWeek) {
    struct Case {
        const char* text;
        RankingSeason onJan13;  // 2024-01-13 00:00, six days after 2024's first Sunday
        bool warns;
    } const cases[] = {
        {"7d", {2024, 1}, false},         {"168h", {2024, 1}, false}, {"7.00:00:00", {2024, 1}, false},
        {"3d", {2024, 3}, false},         {"0", {2024, 1}, true},     {"-1d", {2024, 1}, true},
        {"a fortnight", {2024, 1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RemoteDefaults defaults({{"ranking_season_duration", c.text}});
        // Lines from the fixture's start or an earlier case must not count towards this one.
        log_->Clear();
        // Six days at "3d" make two full seasons, hence season 3; at a week the date is still in
        // season 1.
        EXPECT_EQ(RankingSeason(Utc("2024-01-13T00:00:00Z")), c.onJan13);
        EXPECT_EQ(log_->Count(engine::LogLevel::Warning) + log_->Count(engine::LogLevel::Exception) > 0,
                  c.warns);
    }
    RemoteDefaults absent;
    EXPECT_EQ(RankingSeason::SeasonDuration(), RankingSeason::DefaultSeasonDuration);
}

TEST_F(RankingSeasonTest, ADurationThatCarriesASeasonOffTheCalendarReadsAsAWeek) {
    // About 9993 years per season, which from the year 9000 runs past the year 9999.
    RemoteDefaults defaults({{"ranking_season_duration", "3650000d"}});
    log_->Clear();
    // Three weeks from 5 January 9000, that year's first Sunday, end on 26 January.
    EXPECT_EQ(RankingSeason(9000, 3).EndingDateTime(), Utc("9000-01-26T00:00:00Z"));
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "off the calendar"));

    RemoteDefaults tiny({{"ranking_season_duration", "0.001s"}});
    log_->Clear();
    // 329 days after 7 January are 47 whole weeks, hence season 48; at a millisecond each there
    // would be some 28 billion seasons.
    EXPECT_EQ(RankingSeason(Utc("2024-12-01T00:00:00Z")), RankingSeason(2024, 48));
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "too short"));
}

}  // namespace
