// Leaderboard documents and upload answers come from the ranking server. Every input must be refused with the
// reader's own error or give a document and a row; a refused row is left as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/liveops/RankingJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (!RankingJson::ReadDocument(text, error) && error.empty()) std::abort();

    CurrentUserRankingEntry row;
    row.private_id = "kept";
    error.clear();
    const bool read = RankingJson::ReadStoredRow(text, row, error);
    if (!read && (error.empty() || row.private_id != "kept")) std::abort();
    return 0;
}
