/*
 * Defines a ranking row as plain data, compared member by member and mapped to JSON through
 * JsonFields.
 */
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/storage/JsonMapping.h"

// One row of a downloaded ranking table.
struct RankingEntry {
    // The row's identity: RankingData::AddEntry replaces by this id, so two players may share a
    // name.
    std::string public_id;
    std::string name;
    int32_t picture = 0;
    double score = 0.0;

    friend bool operator==(const RankingEntry&, const RankingEntry&) = default;

    // A new member has to be listed here as well, or the mapping does not carry it.
    static constexpr auto JsonFields() {
        return std::tuple{engine::JsonField{"public_id", &RankingEntry::public_id},
                          engine::JsonField{"name", &RankingEntry::name},
                          engine::JsonField{"picture", &RankingEntry::picture},
                          engine::JsonField{"score", &RankingEntry::score}};
    }
};
