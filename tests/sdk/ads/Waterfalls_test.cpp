/*
 * Pins down the rules for stepping through ordered lists of ad unit ids, alone or several side by
 * side, and for reading cooldown entries from text. A waterfall keeps a current position that
 * wraps at its end, and a parallel set moves just the waterfall that owns the given id. None of it
 * needs an SDK or frames.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "sdk/ads/AdUnitCooldownParser.h"
#include "sdk/ads/AdUnitWaterfall.h"
#include "sdk/ads/ParallelAdUnitWaterfall.h"

using namespace Zendrel::Ads::Internal;
using Units = std::vector<std::string>;

namespace {

TEST(AdUnitWaterfallTest, BlankIdsNeverEnterAndRepeatsCountFromTheirFirstPlace) {
    AdUnitWaterfall waterfall({"A", "", "  ", "B", "A"});
    EXPECT_EQ(Units(waterfall.begin(), waterfall.end()), (Units{"A", "B", "A"}));
    EXPECT_TRUE(waterfall.Contains("A"));
    EXPECT_FALSE(waterfall.Contains("a"));
    EXPECT_FALSE(waterfall.IsLast("A"));  // its first place is 0
    EXPECT_FALSE(waterfall.IsLast("C"));
    EXPECT_EQ(waterfall.Current(), "A");

    EXPECT_TRUE(waterfall.MoveNext());
    EXPECT_TRUE(waterfall.MoveNext());
    // With three entries the index goes 0, 1, 2 and back to 0; false reports the wrap, not a
    // refusal to move.
    EXPECT_FALSE(waterfall.MoveNext());  // wrapped
    EXPECT_EQ(waterfall.Current(), "A");
    waterfall.MoveToFirstReady([](const std::string& unit) { return unit == "B"; });
    EXPECT_EQ(waterfall.CurrentIndex(), 1u);
    // When no unit is ready the position falls back to 0 instead of staying at 1.
    waterfall.MoveToFirstReady([](const std::string&) { return false; });
    EXPECT_EQ(waterfall.CurrentIndex(), 0u);

    AdUnitWaterfall one({"solo"});
    // A single unit wraps at each step, so a caller sees the end of the list every time.
    EXPECT_FALSE(one.MoveNext());
    EXPECT_FALSE(one.MoveNext());
    EXPECT_TRUE(one.IsLast("solo"));
    AdUnitWaterfall empty({" "});
    EXPECT_EQ(empty.Current(), std::nullopt);
    EXPECT_FALSE(empty.MoveNext());
    EXPECT_EQ(empty.CurrentIndex(), 0u);
}

TEST(ParallelAdUnitWaterfallTest, EmptyGroupsAreDroppedAndAnIdBelongsToItsFirstWaterfall) {
    ParallelAdUnitWaterfall set;
    // The blank group vanishes, so the group of D takes index 1. A stands in two groups, and
    // lookups and moves by that id go to the first.
    set.Set({{"A", "B"}, {" "}, {"D", "A"}});
    ASSERT_EQ(set.Waterfalls().size(), 2u);
    EXPECT_TRUE(set.IsParallel());
    EXPECT_EQ(set.CurrentAdUnits(), (Units{"A", "D"}));
    EXPECT_EQ(set.TryGetWaterfallForAdUnit("A"), set.Waterfalls()[0]);
    EXPECT_EQ(set.TryGetWaterfallForAdUnit("Z"), nullptr);
    EXPECT_TRUE(set.MoveNext("A"));
    EXPECT_EQ(set.CurrentAdUnits(), (Units{"B", "D"}));
    // B was the last of its group, so that waterfall is back at A while the other still stands at
    // D.
    EXPECT_FALSE(set.MoveNext("B"));  // the first waterfall wrapped
    EXPECT_FALSE(set.MoveNext("Z"));
    EXPECT_EQ(set.AllAdUnits(), (Units{"A", "B", "D", "A"}));
    // Puts the second waterfall on its own A, so the reset has something to undo.
    set.MoveNext("D");
    set.MoveToFirst();
    EXPECT_EQ(set.CurrentAdUnits(), (Units{"A", "D"}));
    set.SetFromSingle({});
    EXPECT_TRUE(set.IsEmpty());
}

TEST(AdUnitCooldownParserTest, EntriesAsATable) {
    const auto cooldowns = AdUnitCooldownParser::Parse({
        "abc_def_300s",
        "abc_def_20s",  // a later entry for the same id changes nothing
        "x_10s",
        "  y_5s  ",                    // trimmed
        "z_5m",                        // not seconds
        "big_5S",                      // a capital S does not match
        "_5s",                         // no id
        "w_s",                         // no number
        "huge_99999999999999999999s",  // beyond a duration: ignored like any other bad entry
        "plain",
    });
    // The id is everything before the last underscore, so "abc_def_300s" gives "abc_def" with 300
    // s.
    EXPECT_EQ(cooldowns, (std::map<std::string, double>{{"abc_def", 300.0}, {"x", 10.0}, {"y", 5.0}}));
}

}  // namespace
