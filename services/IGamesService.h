#pragma once

#include <functional>
#include <string>

#include "services/SavedGameTypes.h"

namespace services {

// The client configuration the game builds before activating the service.
struct GamesServiceConfiguration {
    bool enableSavedGames = false;
};

// Where the service's own pop-ups (welcome back, achievement unlocked) appear.
enum class GamesServicePopupGravity { Top, Bottom };

const char* ToString(GamesServicePopupGravity gravity);

// The platform's games service as the game uses it: set-up, sign-in, saved games and achievements. Called on
// the main thread; every callback comes later on the main thread, never inside the call.
class IGamesService {
  public:
    using SignInCallback = std::function<void(GamesServiceStatus)>;
    using OpenCallback = std::function<void(GamesServiceStatus, const SavedGameMetadata&)>;
    using ReadCallback = std::function<void(GamesServiceStatus, const std::string& bytes)>;
    using CommitCallback = std::function<void(GamesServiceStatus, const SavedGameMetadata&)>;
    using ReportCallback = std::function<void(GamesServiceStatus)>;

    virtual ~IGamesService() = default;

    // Set-up, before activation: the client configuration and the service's own debug log.
    virtual void Configure(const GamesServiceConfiguration& configuration) = 0;
    virtual void SetDebugLogging(bool enabled) = 0;
    // Initialises the service with its configuration and makes it the game's social platform; sign-in
    // needs it.
    virtual void Activate() = 0;

    virtual bool IsAuthenticated() const = 0;
    virtual void Authenticate(SignInCallback done) = 0;
    virtual void SetPopupGravity(GamesServicePopupGravity gravity) = 0;
    virtual void SignOut() = 0;

    // Opens (creating when missing) the saved game `name`; when the service holds two copies, `resolution`
    // picks the one kept.
    virtual void OpenWithAutomaticConflictResolution(const std::string& name, SavedGameDataSource source,
                                                     SavedGameConflictResolution resolution,
                                                     OpenCallback done) = 0;
    virtual void ReadBinaryData(const SavedGameMetadata& game, ReadCallback done) = 0;
    // Writes the bytes and the update, and closes the saved game.
    virtual void CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate& update, std::string bytes,
                              CommitCallback done) = 0;

    // Reports progress (0-100) toward an achievement of the deployment; 100 unlocks it.
    virtual void ReportProgress(const std::string& achievementId, double progress, ReportCallback done) = 0;
};

}  // namespace services
