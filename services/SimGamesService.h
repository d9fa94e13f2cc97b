#pragma once

#include <nlohmann/json.hpp>

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "services/IGamesService.h"
#include "services/SimOutcome.h"

namespace services {

// The simulated games service. Saved games live as files in a folder of the data folder, as the service keeps
// them between launches: "<name>.bin" (the bytes) and "<name>.json" ({"description", "playedTime" in
// seconds, "lastModified" in UTC ticks}). A second copy "<name>.conflict.bin"/".json" stands for a copy
// saved from another device: the next open settles it by the resolution asked for (longest played time, or
// the most recent) and removes the loser.
//
// The player's sign-in is remembered across launches, as the platform does, in "<folder>/account.json" until
// a sign-out; sign-in needs the service activated first.
//
// Section "gamesService": {"signedIn": true (signed in before the first launch), "signIn": outcome, "folder":
// "games-service", "open": outcome, "read": outcome, "commit": outcome, "report": outcome}; a failure outcome
// may name its status: {"outcome": "failure", "status": "TimeoutError"} (default InternalError; Canceled for
// sign-in). Journal: "gamesService.<call>" when called ({..., outcome, latency}) and
// "gamesService.<call>_answered" with the status when the answer is delivered.
class SimGamesService final : public IGamesService, public std::enable_shared_from_this<SimGamesService> {
  public:
    struct Step {
        SimOutcome outcome;
        GamesServiceStatus failure = GamesServiceStatus::InternalError;
    };
    struct Script {
        bool signedIn = true;
        Step signIn{SimOutcome::Success(), GamesServiceStatus::Canceled};
        std::string folder = "games-service";
        Step open;
        Step read;
        Step commit;
        Step report;
        static Script FromJson(const nlohmann::ordered_json& section);
    };

    static std::shared_ptr<SimGamesService> Create();
    static std::shared_ptr<SimGamesService> Create(Script script);
    static std::shared_ptr<SimGamesService> FromConfig();

    void Configure(const GamesServiceConfiguration& configuration) override;
    void SetDebugLogging(bool enabled) override;
    void Activate() override;
    bool IsAuthenticated() const override { return _signedIn; }
    void Authenticate(SignInCallback done) override;
    void SetPopupGravity(GamesServicePopupGravity gravity) override;
    void SignOut() override;
    void OpenWithAutomaticConflictResolution(const std::string& name, SavedGameDataSource source,
                                             SavedGameConflictResolution resolution,
                                             OpenCallback done) override;
    void ReadBinaryData(const SavedGameMetadata& game, ReadCallback done) override;
    void CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate& update, std::string bytes,
                      CommitCallback done) override;
    // Needs a signed-in player; the progress is kept at its highest, 100 unlocks.
    void ReportProgress(const std::string& achievementId, double progress, ReportCallback done) override;

    // Tests.
    void SetSignedIn(bool signedIn) { _signedIn = signedIn; }
    bool Activated() const { return _activated; }
    bool DebugLogging() const { return _debugLogging; }
    std::optional<GamesServiceConfiguration> Configuration() const { return _configuration; }
    GamesServicePopupGravity PopupGravity() const { return _popupGravity; }
    // The next calls of that kind take these outcomes first, in order.
    void QueueOpen(Step step) { _openQueue.push_back(step); }
    void QueueRead(Step step) { _readQueue.push_back(step); }
    void QueueCommit(Step step) { _commitQueue.push_back(step); }
    void QueueReport(Step step) { _reportQueue.push_back(step); }
    // The highest progress reported for an achievement so far (0 when never reported).
    double AchievementProgress(const std::string& achievementId) const;
    // The folder of the saved games; nullopt when the configured folder is not a plain relative path.
    std::optional<std::filesystem::path> Folder() const;
    // Puts a saved game (or its conflicting copy) in the folder, as another device would have left it.
    bool PutSavedGame(const std::string& name, const std::string& bytes, double playedTimeSeconds,
                      const std::string& description = {}, bool asConflict = false);
    // The stored copy, when there is one.
    std::optional<std::string> StoredBytes(const std::string& name) const;
    std::optional<SavedGameMetadata> StoredMetadata(const std::string& name) const;

    // Saved-game names are plain file names: letters, digits, '-', '_' and '.', not starting with '.'.
    static bool IsPlainName(const std::string& name);

  private:
    explicit SimGamesService(Script script);

    std::optional<std::filesystem::path> AccountFile() const;
    void RememberSignIn(bool signedIn) const;

    static Step Next(std::deque<Step>& queue, const Step& fallback);
    std::optional<SavedGameMetadata> ReadMetadata(const std::filesystem::path& file,
                                                  const std::string& name) const;
    bool WriteCopy(const std::filesystem::path& folder, const std::string& stem, const std::string& bytes,
                   const SavedGameMetadata& metadata) const;
    // Opens `name` for the game: settles a conflict, creates a missing saved game. Returns the status.
    GamesServiceStatus OpenNow(const std::string& name, SavedGameConflictResolution resolution,
                               SavedGameMetadata& metadata, std::string& conflict);

    Script _script;
    bool _signedIn;
    bool _activated = false;
    bool _debugLogging = false;
    std::optional<GamesServiceConfiguration> _configuration;
    GamesServicePopupGravity _popupGravity = GamesServicePopupGravity::Top;
    std::deque<Step> _openQueue, _readQueue, _commitQueue, _reportQueue;
    std::map<std::string, double> _achievements;
    std::set<std::string> _open;
};

}  // namespace services
