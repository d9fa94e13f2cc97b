/*
 * Tests the simulated games service: sign-in, and saved games kept as files under a temporary data
 * folder. A saved game has to be opened first; the metadata from that open is then passed to a
 * read or a commit, and each helper runs enough frames for the answer to arrive. Creating a second
 * service over the same folder stands for a later launch, which is how persistence is checked.
 * Conflicts, bad names, scripted failures and a folder setting that leaves the data folder are
 * covered too.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "SimFixture.h"
#include "engine/core/Application.h"
#include "services/PlayerServices.h"
#include "services/SimGamesService.h"

namespace {

using services::GamesServiceStatus;
using services::SavedGameConflictResolution;
using services::SavedGameDataSource;
using services::SavedGameMetadata;
using services::SimGamesService;
using services::SimOutcome;

class SimGamesServiceTest : public SimTest {
  protected:
    // The base SetUp has to come first because it creates folder_, which the data paths are then
    // built from.
    void SetUp() override {
        SimTest::SetUp();
        engine::Application::SetDataPaths(folder_.string(), (folder_ / "cache").string());
        services::PlayerServices::Reset();
    }
    // Player services are reset before the base TearDown removes the folder they may refer to.
    void TearDown() override {
        services::PlayerServices::Reset();
        SimTest::TearDown();
    }

    struct Opened {
        std::optional<GamesServiceStatus> status;
        SavedGameMetadata game;
    };
    // Opens a saved game and waits for the answer. The callback writes into the local through a
    // reference, so it has to fire during Run(0.3), which is 18 frames; a status still empty on
    // return means no answer came.
    Opened Open(SimGamesService& sim,
                SavedGameConflictResolution resolution = SavedGameConflictResolution::UseLongestPlaytime,
                const std::string& name = "brimvale") {
        Opened opened;
        sim.OpenWithAutomaticConflictResolution(
            name, SavedGameDataSource::ReadNetworkOnly, resolution,
            [&](GamesServiceStatus status, const SavedGameMetadata& game) {
                opened.status = status;
                opened.game = game;
            });
        EXPECT_FALSE(opened.status) << "answered inside the call";
        Run(0.3);
        return opened;
    }
    // Gives the bytes only on Success, so an empty saved game ("") can be told apart from a failed
    // read (nullopt). The optional status pointer tells the caller why a read failed.
    std::optional<std::string> Read(SimGamesService& sim, const SavedGameMetadata& game,
                                    GamesServiceStatus* status = nullptr) {
        std::optional<std::string> bytes;
        sim.ReadBinaryData(game, [&](GamesServiceStatus s, const std::string& data) {
            if (status) *status = s;
            if (s == GamesServiceStatus::Success) bytes = data;
        });
        Run(0.3);
        return bytes;
    }
    GamesServiceStatus Commit(SimGamesService& sim, const SavedGameMetadata& game, const std::string& bytes,
                              double playedTime, SavedGameMetadata* written = nullptr) {
        std::optional<GamesServiceStatus> status;
        services::SavedGameUpdate update;
        update.playedTimeSeconds = playedTime;
        sim.CommitUpdate(game, update, bytes, [&](GamesServiceStatus s, const SavedGameMetadata& g) {
            status = s;
            if (written) *written = g;
        });
        Run(0.3);
        EXPECT_TRUE(status);
        // A commit that was not answered has already failed the expectation above; the fallback
        // avoids reading an empty optional and cannot be mistaken for Success.
        return status.value_or(GamesServiceStatus::InternalError);
    }
};

TEST_F(SimGamesServiceTest, ASavedGameIsCreatedEmptyThenKeepsWhatIsCommitted) {
    auto sim = SimGamesService::Create();
    Opened opened = Open(*sim);
    ASSERT_EQ(opened.status, GamesServiceStatus::Success);
    EXPECT_EQ(opened.game.totalTimePlayedSeconds, 0.0);
    // Success with no bytes: opening an unknown name creates the game, and reading it is not an
    // error.
    EXPECT_EQ(Read(*sim, opened.game), "");

    SavedGameMetadata written;
    EXPECT_EQ(Commit(*sim, opened.game, "bytes-1", 250.5, &written), GamesServiceStatus::Success);
    EXPECT_EQ(written.totalTimePlayedSeconds, 250.5);
    EXPECT_EQ(written.description, "brimvale");
    EXPECT_FALSE(written.isOpen);

    // A later launch finds it in the folder.
    auto again = SimGamesService::Create();
    Opened reopened = Open(*again);
    EXPECT_EQ(reopened.game.totalTimePlayedSeconds, 250.5);
    EXPECT_EQ(Read(*again, reopened.game), "bytes-1");
    EXPECT_TRUE(std::filesystem::exists(folder_ / "games-service" / "brimvale.bin"));

    // Just one commit was made, by the first service, and "bytes-1" is 7 bytes long. The last open
    // journaled is the one by the second service, so it already carries the played time of 250.5.
    auto commits = Journaled("gamesService.commit");
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(commits[0]["playedTime"], 250.5);
    EXPECT_EQ(commits[0]["bytes"], 7);
    EXPECT_EQ(Journaled("gamesService.open_answered").back()["playedTime"], 250.5);
}

TEST_F(SimGamesServiceTest, AnOpenKeepsTheCopyWithTheLongestPlayedTime) {
    // One pair of copies with their played times, the content that must survive and the outcome
    // the journal must name. On a tie, 200 against 200, the current copy stays.
    struct Case {
        double current;
        double other;
        const char* kept;
        const char* conflict;
    };
    const Case cases[] = {
        {100.0, 300.0, "other", "took_other"},
        {300.0, 100.0, "current", "kept_current"},
        {200.0, 200.0, "current", "kept_current"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        auto sim = SimGamesService::Create();
        // The cases share one folder, so this write also replaces whatever copy the case before it
        // left behind.
        ASSERT_TRUE(sim->PutSavedGame("brimvale", "current", c.current));
        // Stored as a conflict, this copy lies beside the current one until an open settles the
        // two. In the first case 300 beats 100, so the open returns "other" with a played time of
        // 300.
        ASSERT_TRUE(sim->PutSavedGame("brimvale", "other", c.other, {}, /*asConflict=*/true));
        Opened opened = Open(*sim);
        ASSERT_EQ(opened.status, GamesServiceStatus::Success);
        EXPECT_EQ(Read(*sim, opened.game), c.kept);
        EXPECT_EQ(opened.game.totalTimePlayedSeconds, std::max(c.current, c.other));
        EXPECT_EQ(Journaled("gamesService.open_answered").back()["conflict"], c.conflict);
        // Settled: the losing copy is gone.
        EXPECT_FALSE(std::filesystem::exists(folder_ / "games-service" / "brimvale.conflict.bin"));
    }
}

TEST_F(SimGamesServiceTest, RequestsFailWithTheStatusTheyDeserve) {
    auto signedOut = SimGamesService::Create();
    signedOut->SetSignedIn(false);
    EXPECT_EQ(Open(*signedOut).status, GamesServiceStatus::AuthenticationError);

    auto sim = SimGamesService::Create();
    // The name becomes part of a file name, as in "brimvale.bin", so names with path separators
    // are refused.
    EXPECT_EQ(Open(*sim, SavedGameConflictResolution::UseLongestPlaytime, "../escape").status,
              GamesServiceStatus::BadInputError);
    EXPECT_EQ(Open(*sim, SavedGameConflictResolution::UseLongestPlaytime, "a/b").status,
              GamesServiceStatus::BadInputError);

    // Not opened: nothing to read or write.
    SavedGameMetadata closed;
    closed.name = "brimvale";
    GamesServiceStatus status = GamesServiceStatus::Success;
    EXPECT_EQ(Read(*sim, closed, &status), std::nullopt);
    EXPECT_EQ(status, GamesServiceStatus::BadInputError);

    // The status given next to the outcome is the one reported, whatever the failure code of 0
    // says.
    sim->QueueOpen({SimOutcome::Failure(0), GamesServiceStatus::TimeoutError});
    EXPECT_EQ(Open(*sim).status, GamesServiceStatus::TimeoutError);
}

TEST_F(SimGamesServiceTest, TheConfigurationScriptsSignInAndKeepsTheFolderInsideTheDataFolder) {
    services::ServicesConfig::Set(
        {{"gamesService",
          {{"signedIn", false},
           {"folder", "../../outside"},
           {"signIn", {{"outcome", "failure"}, {"status", "Canceled"}, {"latency", 0.5}}}}}});
    auto sim = SimGamesService::FromConfig();
    EXPECT_FALSE(sim->IsAuthenticated());
    // A configured folder that climbs out of the data folder leaves the service with no folder at
    // all, and a warning is logged.
    EXPECT_EQ(sim->Folder(), std::nullopt);
    sim->Activate();
    std::optional<GamesServiceStatus> signIn;
    sim->Authenticate([&](GamesServiceStatus s) { signIn = s; });
    // The answer is due after 0.5 s: still open at 0.4 s, given by 0.6 s.
    Run(0.4);
    EXPECT_FALSE(signIn);
    Run(0.2);
    EXPECT_EQ(signIn, GamesServiceStatus::Canceled);
    EXPECT_FALSE(sim->IsAuthenticated());
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "gamesService.folder"));
    // A broken folder fails the saved games rather than writing anywhere.
    sim->SetSignedIn(true);
    EXPECT_EQ(Open(*sim).status, GamesServiceStatus::BadInputError);
    // This is where "../../outside" would land when resolved from folder_, two levels up.
    EXPECT_FALSE(std::filesystem::exists(folder_.parent_path().parent_path() / "outside"));
}

TEST_F(SimGamesServiceTest, ASignInIsRememberedAcrossLaunchesUntilTheSignOut) {
    SimGamesService::Script script;
    script.signedIn = false;
    // Every launch uses the same script with signedIn false, so a new service that reports being
    // signed in must have read that from what an earlier one stored.
    auto launch = [&] { return SimGamesService::Create(script); };
    auto first = launch();
    std::optional<GamesServiceStatus> status;
    // Not activated yet: the service refuses.
    first->Authenticate([&](GamesServiceStatus s) { status = s; });
    Run(0.1);
    EXPECT_EQ(status, GamesServiceStatus::InternalError);
    EXPECT_FALSE(first->IsAuthenticated());

    // Configure comes before Activate, and the activate line in the journal records that it did.
    // With the service active, the same request that was refused above now succeeds.
    first->Configure({.enableSavedGames = true});
    first->SetDebugLogging(false);
    first->Activate();
    first->Authenticate([&](GamesServiceStatus s) { status = s; });
    Run(0.1);
    EXPECT_EQ(status, GamesServiceStatus::Success);
    EXPECT_TRUE(launch()->IsAuthenticated());
    EXPECT_EQ(Journaled("gamesService.configure")[0]["savedGames"], true);
    EXPECT_EQ(Journaled("gamesService.debug_logging")[0]["enabled"], false);
    EXPECT_EQ(Journaled("gamesService.activate")[0]["configured"], true);

    first->SignOut();
    EXPECT_FALSE(first->IsAuthenticated());
    // Signing out must also clear what was stored, or the next launch would be signed in again.
    EXPECT_FALSE(launch()->IsAuthenticated());
    EXPECT_EQ(Journaled("gamesService.sign_out").size(), 1u);
}

}  // namespace
