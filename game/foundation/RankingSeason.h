#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "engine/storage/JsonMapping.h"

// A weekly ranking season: the year and its number within the year, from 1. Kept in the save as an object
// {"year", "index"}.
struct RankingSeason {
    static constexpr std::string_view kSaveTag = "RankingSeason";

    int32_t year = 0;
    int32_t index = 0;

    // Year 0, index 0: no season (the default of the season keys).
    static constexpr RankingSeason Invalid() { return RankingSeason{}; }
    bool IsValid() const { return year != 0 || index != 0; }

    friend bool operator==(const RankingSeason&, const RankingSeason&) = default;

    static constexpr auto JsonFields() {
        return std::tuple{engine::JsonField{"year", &RankingSeason::year},
                          engine::JsonField{"index", &RankingSeason::index}};
    }
};
