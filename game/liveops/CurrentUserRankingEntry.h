#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/storage/JsonMapping.h"
#include "game/foundation/RankingEntry.h"

// The player's own row as it is uploaded, with the ids the server gave it. The private id proves the row is
// the player's: it goes to the upload endpoint and into the save, and nowhere else (no log, no journal).
struct CurrentUserRankingEntry : RankingEntry {
    std::string private_id;
    int32_t obsolete_id = 0;
    int32_t level_group = 0;

    // The row from the player's profile; absent ids are empty.
    static CurrentUserRankingEntry FromSaveGame();
    // Stores the ids that are not empty; an empty one never replaces a stored id.
    void SaveIds() const;

    // The upload body: base members first, ids that are absent as "".
    std::string ToJsonText() const;

    static constexpr auto JsonFields() {
        return std::tuple{engine::JsonField{"public_id", &CurrentUserRankingEntry::public_id},
                          engine::JsonField{"name", &CurrentUserRankingEntry::name},
                          engine::JsonField{"picture", &CurrentUserRankingEntry::picture},
                          engine::JsonField{"score", &CurrentUserRankingEntry::score},
                          engine::JsonField{"private_id", &CurrentUserRankingEntry::private_id},
                          engine::JsonField{"obsolete_id", &CurrentUserRankingEntry::obsolete_id},
                          engine::JsonField{"level_group", &CurrentUserRankingEntry::level_group}};
    }
};
