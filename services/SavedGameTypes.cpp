/*
 * Converts the games service's enums to names, and status names back to values. Both status
 * directions read one table, so a name that is written can also be parsed.
 */
#include "services/SavedGameTypes.h"

#include "services/IGamesService.h"

#include <array>
#include <utility>

namespace services {
namespace {

// The size is written out and must equal the number of rows: a spare row would hold a null name,
// which the parser cannot compare with.
constexpr std::array<std::pair<GamesServiceStatus, const char*>, 6> kStatusNames{{
    {GamesServiceStatus::Success, "Success"},
    {GamesServiceStatus::TimeoutError, "TimeoutError"},
    {GamesServiceStatus::InternalError, "InternalError"},
    {GamesServiceStatus::AuthenticationError, "AuthenticationError"},
    {GamesServiceStatus::BadInputError, "BadInputError"},
    {GamesServiceStatus::Canceled, "Canceled"},
}};

}  // namespace

const char* ToString(GamesServiceStatus status) {
    for (const auto& [value, name] : kStatusNames) {
        if (value == status) return name;
    }
    return "InternalError";
}

// The match is exact and case-sensitive: "Canceled" parses, "canceled" gives nullopt. Unlike
// ToString, it does not fall back to InternalError.
std::optional<GamesServiceStatus> ParseGamesServiceStatus(std::string_view name) {
    for (const auto& [value, text] : kStatusNames) {
        if (name == text) return value;
    }
    return std::nullopt;
}

// Whatever is not Bottom prints as "Top", so a new enumerator needs its own branch here; the two
// functions below work the same way.
const char* ToString(GamesServicePopupGravity gravity) {
    return gravity == GamesServicePopupGravity::Bottom ? "Bottom" : "Top";
}

const char* ToString(SavedGameDataSource source) {
    return source == SavedGameDataSource::ReadNetworkOnly ? "ReadNetworkOnly" : "ReadCacheOrNetwork";
}

const char* ToString(SavedGameConflictResolution resolution) {
    return resolution == SavedGameConflictResolution::UseMostRecentlySaved ? "UseMostRecentlySaved"
                                                                           : "UseLongestPlaytime";
}

}  // namespace services
