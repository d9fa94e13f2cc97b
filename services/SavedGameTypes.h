#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace services {

// How a games-service request ended.
enum class GamesServiceStatus {
    Success,
    TimeoutError,
    InternalError,
    AuthenticationError,  // the player is not signed in
    BadInputError,        // a bad saved-game name, or a saved game that is not open
    Canceled,             // sign-in only: the player closed the sign-in screen
};

const char* ToString(GamesServiceStatus status);
std::optional<GamesServiceStatus> ParseGamesServiceStatus(std::string_view name);

// Where an open reads the saved game from.
enum class SavedGameDataSource { ReadCacheOrNetwork, ReadNetworkOnly };

// Which copy an open keeps when the cloud holds two (saved from two devices).
enum class SavedGameConflictResolution { UseLongestPlaytime, UseMostRecentlySaved };

const char* ToString(SavedGameDataSource source);
const char* ToString(SavedGameConflictResolution resolution);

// What the games service tells about one saved game.
struct SavedGameMetadata {
    std::string name;
    std::string description;
    double totalTimePlayedSeconds = 0.0;
    int64_t lastModifiedTicks = 0;  // UTC ticks; 0 for a saved game never written
    bool isOpen = false;
};

// The metadata a commit changes; what is absent stays.
struct SavedGameUpdate {
    std::optional<double> playedTimeSeconds;
    std::optional<std::string> description;
};

}  // namespace services
