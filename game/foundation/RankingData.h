#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/storage/JsonMapping.h"
#include "game/foundation/RankingEntry.h"
#include "game/foundation/RankingSeason.h"

// One leaderboard document of a season, for the world or for one level group: its rows best first, at most
// MaxEntryCount once merged. The server's JSON and the save's cached copy are these members by name; CacheTag
// is the answer's "ETag", kept for the next conditional download.
struct RankingData {
    static constexpr std::string_view kSaveTag = "RankingData";
    static constexpr size_t MaxEntryCount = 20;

    std::vector<RankingEntry> entries;
    int32_t level_group = 0;
    RankingSeason season;
    std::string CacheTag;

    const std::vector<RankingEntry>& Entries() const { return entries; }
    int32_t LevelGroup() const { return level_group; }
    const RankingSeason& Season() const { return season; }

    // Merges the player's row: any row with the same public id goes, and the row goes in below every row of
    // equal or higher score when that is within the top MaxEntryCount. False when the row is not in the
    // document afterwards (no score, no avatar chosen yet, or not high enough).
    bool AddEntry(const RankingEntry& entry);

    friend bool operator==(const RankingData&, const RankingData&) = default;

    static constexpr auto JsonFields() {
        return std::tuple{engine::JsonField{"entries", &RankingData::entries},
                          engine::JsonField{"level_group", &RankingData::level_group},
                          engine::JsonField{"season", &RankingData::season},
                          engine::JsonField{"CacheTag", &RankingData::CacheTag}};
    }
};
