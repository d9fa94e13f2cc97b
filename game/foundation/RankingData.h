#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/storage/JsonMapping.h"
#include "game/foundation/RankingEntry.h"
#include "game/foundation/RankingSeason.h"

// A downloaded ranking table, cached whole in the save as an object of these members by name.
struct RankingData {
    static constexpr std::string_view kSaveTag = "RankingData";

    std::vector<RankingEntry> entries;
    int32_t level_group = 0;
    RankingSeason season;
    std::string CacheTag;

    friend bool operator==(const RankingData&, const RankingData&) = default;

    static constexpr auto JsonFields() {
        return std::tuple{engine::JsonField{"entries", &RankingData::entries},
                          engine::JsonField{"level_group", &RankingData::level_group},
                          engine::JsonField{"season", &RankingData::season},
                          engine::JsonField{"CacheTag", &RankingData::CacheTag}};
    }
};
