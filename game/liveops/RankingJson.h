#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/foundation/RankingData.h"
#include "game/liveops/CurrentUserRankingEntry.h"

// Reads the ranking server's answers. What goes wrong is told in `error` without quoting the text read: an
// upload's answer carries the player's private id.
class RankingJson {
  public:
    // A leaderboard document; nullopt when the text is not one.
    static std::optional<RankingData> ReadDocument(std::string_view body, std::string& error);
    // The stored row of an upload's answer onto the row sent: members present replace the row's values, the
    // others stay. False (and the row unchanged) when the text is not such a row.
    static bool ReadStoredRow(std::string_view body, CurrentUserRankingEntry& row, std::string& error);
};
