/*
 * Merges one player's row into a table ordered best first, keeping one row per public id and at
 * most MaxEntryCount rows.
 */
#include "game/foundation/RankingData.h"

#include <algorithm>

#include "game/foundation/PlayerData.h"

bool RankingData::AddEntry(const RankingEntry& entry) {
    // Returns before the erase, so a refused entry leaves an older row of the same player in
    // place.
    if (entry.score <= 0 || entry.picture == PlayerData::UnknownPicture) return false;
    std::erase_if(entries, [&](const RankingEntry& row) { return row.public_id == entry.public_id; });
    size_t place = 0;
    // Ties go below: a 50 merged into 90, 50, 30 lands at index 2.
    while (place < entries.size() && entries[place].score >= entry.score)
        ++place;
    if (place >= MaxEntryCount) return false;
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(place), entry);
    if (entries.size() > MaxEntryCount) entries.resize(MaxEntryCount);
    return true;
}
