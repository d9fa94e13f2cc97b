/*
 * Exercises how a ranking keeps its rows: AddEntry must place a row by score, hold at most twenty
 * rows and keep one row per player. The tests build documents by hand from small row helpers,
 * change them with AddEntry and compare the ids that Entries() gives back in order. The last test
 * takes the other way in, from JSON text through the storage mapping. No state is shared, since
 * each case starts from a document of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/JsonMapping.h"
#include "game/foundation/RankingData.h"

namespace {

// The name carries the score cut to a whole number, so Row("me", 51) is named "n-51".
RankingEntry Row(std::string id, double score, int picture = 1) {
    return RankingEntry{std::move(id), "n-" + std::to_string(int(score)), picture, score};
}

// A full document: "r1" at 1000 down to "r20" at 50, 50 apart.
RankingData Full() {
    RankingData data;
    for (int i = 1; i <= 20; ++i)
        data.entries.push_back(Row("r" + std::to_string(i), 1050 - 50 * i));
    return data;
}

std::vector<std::string> Ids(const RankingData& data) {
    std::vector<std::string> ids;
    for (const auto& e : data.Entries())
        ids.push_back(e.public_id);
    return ids;
}

TEST(RankingDataTest, AddEntryPlacesTheRowByScoreAndKeepsTwentyRows) {
    // In the tie case r11 holds 500 at index 10, so the new row lands at index 11 and pushes out
    // r20, leaving r19 last.
    struct Case {
        const char* what;
        RankingEntry row;
        bool accepted;
        int place;  // of the row afterwards, -1 when absent
        const char* last;
    } const cases[] = {
        {"ties go below the equal score", Row("me", 500), true, 11, "r19"},
        {"equal to the last of twenty does not enter", Row("me", 50), false, -1, "r20"},
        {"just above the last enters last", Row("me", 51), true, 19, "me"},
        {"top", Row("me", 5000), true, 0, "r19"},
        {"an existing row moves to its new place", Row("r20", 2000), true, 0, "r19"},
        {"an existing row that falls to the bottom stays last", Row("r3", 10), true, 19, "r3"},
        {"no score never enters", Row("me", 0), false, -1, "r20"},
        {"no avatar never enters", Row("me", 900, 100), false, -1, "r20"},
        {"an existing row stays when the new one has no score", Row("r3", 0), false, 2, "r20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh document per case, because AddEntry changes it in place.
        RankingData data = Full();
        EXPECT_EQ(data.AddEntry(c.row), c.accepted);
        const auto ids = Ids(data);
        ASSERT_LE(ids.size(), RankingData::MaxEntryCount);
        EXPECT_EQ(ids.back(), c.last);
        int place = -1;
        for (size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == c.row.public_id) place = int(i);
        EXPECT_EQ(place, c.place);
        // Equal neighbours are allowed, as the tie case leaves two rows at 500.
        for (size_t i = 1; i < data.Entries().size(); ++i)
            EXPECT_GE(data.Entries()[i - 1].score, data.Entries()[i].score);
    }
}

TEST(RankingDataTest, APlayerWhoseNewScoreMissesTheTopTwentyLosesTheRow) {
    RankingData data = Full();
    data.entries.insert(data.entries.begin(), Row("me", 9000));  // a server document with 21 rows
    // The old 9000 row goes although the new score of 20 is below r20's 50, so the twenty others
    // remain.
    EXPECT_FALSE(data.AddEntry(Row("me", 20)));
    EXPECT_EQ(Ids(data), Ids(Full()));
}

TEST(RankingDataTest, APlayerWithoutAnIdTakesTheRowWithoutOne) {
    RankingData data;
    data.entries = {Row("a", 300), Row("", 200), Row("b", 100)};
    // The 200 row is replaced, not joined by a second one; 250 still lies between 300 and 100, so
    // the order holds.
    EXPECT_TRUE(data.AddEntry(Row("", 250)));
    EXPECT_EQ(Ids(data), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(data.Entries()[1].score, 250);
}

TEST(RankingDataTest, TheDocumentReadsFromTheServersMembers) {
    // The member "extra" has no counterpart checked below; it must not stop the reading.
    const auto json = nlohmann::ordered_json::parse(
        R"({"entries": [{"public_id": "x", "name": "Ana", "picture": 3, "score": 12.5}],
            "level_group": 2, "season": {"year": 2024, "index": 10}, "extra": true})");
    const auto data = engine::FromJson<RankingData>(json);
    ASSERT_EQ(data.Entries().size(), 1u);
    EXPECT_EQ(data.Entries()[0], (RankingEntry{"x", "Ana", 3, 12.5}));
    EXPECT_EQ(data.LevelGroup(), 2);
    EXPECT_EQ(data.Season(), RankingSeason(2024, 10));
    EXPECT_EQ(data.CacheTag, "");
}

}  // namespace
