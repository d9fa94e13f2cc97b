/*
 * Exercises the cloud copy of the save against a simulated games service: when an upload may
 * replace the copy, when a download may replace the local save, and what stays untouched on
 * failure. A test puts a save on disk with Local(), seeds or scripts the service, calls the cloud
 * object and runs frames so that the answers arrive. Results are read from the disk, the service's
 * stored bytes, the log and the journal. Downloads also need Clock(true) first, which opens the
 * menu scene that the cloud object then lives in.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "HeldHttpTransport.h"
#include "SaveFolderFixture.h"
#include "engine/core/Journal.h"
#include "engine/core/SceneManager.h"
#include "engine/net/Http.h"
#include "engine/storage/BackgroundWriter.h"
#include "engine/storage/Settings.h"
#include "game/foundation/GerenciaTempo.h"
#include "game/foundation/Nuvem.h"
#include "game/foundation/ServerTime.h"
#include "services/PlayerServices.h"
#include "services/ServicesConfig.h"
#include "services/SimGamesService.h"

namespace {

using services::GamesServiceStatus;
using services::SimGamesService;
using services::SimOutcome;

class NuvemTest : public SaveFolderTest {
  protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        engine::Settings::SetFolder(std::filesystem::path(BRIMVALE_SOURCE_DIR) / "data" / "settings");
        // The resets come before the transport and the games service are installed, so that a test
        // starts with nothing left from the one before and its own doubles stay in place.
        services::ServicesConfig::Reset();
        services::PlayerServices::Reset();
        ServerTime::ResetForTests();
        transport_ = std::make_shared<HeldHttpTransport>();
        engine::Http::SetTransport(transport_);
        games_ = SimGamesService::Create();
        services::PlayerServices::SetGamesService(games_);
        // An empty scene is enough: the clock object loads "Menu" by name, and a restored save
        // loads it again.
        engine::SceneManager::RegisterScene("Menu", [] {});
        // Journaled() and the search for a commit read what is captured from here on.
        engine::Journal::StartCapture();
    }
    void TearDown() override {
        SaveFolderTest::TearDown();
        services::PlayerServices::Reset();
        ServerTime::ResetForTests();
    }

    // The trusted clock known (or not) through the kept clock object, and the menu open as after the boot.
    void Clock(bool online) {
        engine::GameObject::Create("GerenciaTempo").AddComponent<GerenciaTempo>();
        // The clock object sends its request during this frame. Answer and Fail do nothing when no
        // request is waiting, so answering before it would leave the clock undecided.
        Frame();
        if (online) {
            transport_->Answer(200, "Thu, 01 Jan 1970 00:00:10 GMT");
        } else {
            transport_->Fail(engine::HttpResult::ConnectionError);
        }
        // The menu's load is held until activation is allowed; the frames after it let the scene
        // change finish. Objects of the earlier scene are gone by then.
        GerenciaTempo::Instance->menuSceneLoadOperation()->setAllowSceneActivation(true);
        Frames(3);
        ASSERT_EQ(engine::SceneManager::activeSceneName(), "Menu");
        ASSERT_EQ(GerenciaTempo::Instance->offline(), !online);
    }
    // The cloud copy's object in the current scene.
    Nuvem& N() {
        // The reference turns false once its object is destroyed with its scene, so the first call
        // after a scene change makes a new object instead of using a dead one.
        if (!nuvem_) nuvem_ = &engine::GameObject::Create("Nuvem").AddComponent<Nuvem>();
        return *nuvem_;
    }
    // The local save on disk, read into the facade.
    void Local(const Json& entries) {
        WriteBytes(SavePath(), SaveText(entries));
        // The facade keeps the save in memory. Dropping it makes the next Instance() read the file
        // just written.
        SaveGame::ResetForTests();
        SaveGame::Instance();
    }
    // Counts over the whole test, not since the last step: a zero late in a test covers everything
    // before it.
    size_t Journaled(const std::string& kind) const {
        size_t n = 0;
        for (const auto& line : engine::Journal::Captured())
            n += Json::parse(line)["kind"] == kind ? 1 : 0;
        return n;
    }
    // For tests that don't care about the level. Those that do ask log_ directly.
    bool Logged(const std::string& text) const {
        return log_->Contains(engine::LogLevel::Info, text) ||
               log_->Contains(engine::LogLevel::Warning, text);
    }

    std::shared_ptr<HeldHttpTransport> transport_;
    std::shared_ptr<SimGamesService> games_;
    engine::Ref<Nuvem> nuvem_;
};

// The local save stands at 50 in each case. Only a cloud distance above that blocks the upload:
// 100 stays, while 50 (a tie), 10 and no copy at all, which counts as 0, are overwritten.
TEST_F(NuvemTest, AnUploadNeverOverwritesACopyThatDroveFurther) {
    struct Case {
        std::optional<double> cloud;  // nullopt: no cloud copy yet
        bool uploads;
        const char* cloudText;
    };
    const Case cases[] = {
        {100.0, false, "100"}, {50.0, true, "50"}, {10.0, true, "10"}, {std::nullopt, true, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cloud ? std::to_string(*c.cloud) : "none");
        // Drops the copy the previous case left, or the case without a cloud copy would find one.
        std::filesystem::remove_all(dir_ / "games-service");
        // Without this, a message from an earlier case could satisfy Logged().
        log_->Clear();
        if (c.cloud) {
            // The bytes are not a readable save, so the distance of 100 can only come from the
            // metadata's played time.
            ASSERT_TRUE(games_->PutSavedGame(Nuvem::m_saveName, "cloud bytes", *c.cloud));
        }
        Local({{"distanciaTotal", {"float", 50.0f}}, {"ouro", {"int", 7}}});
        const std::string disk = ReadBytes(SavePath());

        N().SaveToCloud();
        Frames(60);
        EXPECT_TRUE(Logged("Cloud save game opened successfully."));
        if (c.uploads) {
            EXPECT_EQ(games_->StoredBytes(Nuvem::m_saveName), disk);
            // The total distance travels as the played time, which is what the next upload
            // compares with.
            EXPECT_EQ(games_->StoredMetadata(Nuvem::m_saveName)->totalTimePlayedSeconds, 50.0);
            EXPECT_TRUE(Logged("Saving data to cloud. Cloud distance: " + std::string(c.cloudText) +
                               " - Local distance: 50"));
            EXPECT_TRUE(Logged("Game brimvale written. Total distance: 50"));
        } else {
            EXPECT_EQ(games_->StoredBytes(Nuvem::m_saveName), "cloud bytes");
            EXPECT_TRUE(Logged(
                "Cloud save has higher total distance than local file. Local file will not be uploaded "
                "to cloud. Cloud distance: 100 - Local distance: 50"));
        }
    }
}

// The copy is read from disk: a save still on its way there is waited for, or the cloud would get the one
// before it.
TEST_F(NuvemTest, AnUploadCopiesTheSaveLastAskedForEvenWhileItIsBeingWritten) {
    Local({{"distanciaTotal", {"float", 50.0f}}});
    const std::string newer = SaveText({{"distanciaTotal", {"float", 80.0f}}, {"ouro", {"int", 9}}});
    // The file may still hold 50 when the handler below runs, since the newer save with 80 is only
    // handed to the writer here.
    engine::BackgroundWriter::Write(SavePath(), newer);
    // Marks the open as one for an upload. The handler is then called directly, so no frame gives
    // the write extra time to land.
    N().m_saving = true;
    services::SavedGameMetadata opened;
    opened.name = Nuvem::m_saveName;
    N().OnSavedGameOpened(GamesServiceStatus::Success, opened);
    Json commit;
    for (const auto& line : engine::Journal::Captured())
        if (Json j = Json::parse(line); j["kind"] == "gamesService.commit") commit = j;
    ASSERT_FALSE(commit.is_null());
    // A played time of 50 here would mean the file was read before the pending write reached it.
    EXPECT_EQ(commit["playedTime"], 80.0);
    EXPECT_EQ(commit["bytes"], newer.size());
}

// A download asks the service nothing without a clock object or with one that is offline. An open
// entry in the journal is the sign that it asked.
TEST_F(NuvemTest, SignedOutOrWithoutTrustedTimeNothingIsAsked) {
    Local({{"distanciaTotal", {"float", 5.0f}}});
    // No clock object at all.
    N().LoadFromCloud();
    Clock(false);
    N().LoadFromCloud();
    Frames(30);
    EXPECT_EQ(Journaled("gamesService.open"), 0u);

    games_->SetSignedIn(false);
    N().SaveToCloud();
    Frames(30);
    EXPECT_EQ(Journaled("gamesService.open"), 0u);
}

// A download wins only if both saves have a distance, the cloud's is greater and its tutorial is
// above 10. The first five cases each break one of these conditions; 200 against 100 with tutorial
// 11 meets them all.
TEST_F(NuvemTest, ADownloadReplacesTheSaveOnlyWhenItDroveFurtherPastTheTutorial) {
    struct Case {
        const char* what;
        std::optional<float> cloud;
        std::optional<float> local;
        int tutorial;
        bool replaced;
    };
    const Case cases[] = {
        {"further, tutorial 10", 200.0f, 100.0f, 10, false},
        {"as far", 100.0f, 100.0f, 50, false},
        {"less far", 50.0f, 100.0f, 50, false},
        {"local without a distance", 200.0f, std::nullopt, 50, false},
        {"cloud without a distance", std::nullopt, 100.0f, 50, false},
        // Last: the restore reloads the menu.
        {"further, tutorial 11", 200.0f, 100.0f, 11, true},
    };
    Clock(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log_->Clear();
        // The gold tells the saves apart: 999 came from the cloud, 7 is local. varskTotal is an
        // old key that the restore has to convert.
        Json cloud = {
            {"tutorial", {"int", c.tutorial}}, {"ouro", {"int", 999}}, {"varskTotal", {"float", 12.5}}};
        if (c.cloud) cloud["distanciaTotal"] = {"float", *c.cloud};
        ASSERT_TRUE(games_->PutSavedGame(Nuvem::m_saveName, SaveText(cloud), c.cloud.value_or(0.0f)));
        Json local = {{"ouro", {"int", 7}}, {"carroAtual", {"int", 3}}};
        if (c.local) local["distanciaTotal"] = {"float", *c.local};
        Local(local);
        const std::string before = ReadBytes(SavePath());

        N().LoadFromCloud();
        Frames(60);
        EXPECT_TRUE(Logged("Loading game progress from the cloud."));
        EXPECT_TRUE(Logged("Loaded data length is valid."));
        // The downloaded bytes land in the temporary save file in every case, even when the local
        // save is then kept.
        EXPECT_EQ(ReadBytes(dir_ / Nuvem::TempSaveFile), SaveText(cloud));
        if (!c.replaced) {
            // Both the file and the facade's memory have to stay as they were.
            EXPECT_EQ(ReadBytes(SavePath()), before);
            EXPECT_EQ(SaveGame::Instance().Load("ouro", 0), 7);
            continue;
        }
        EXPECT_TRUE(Logged("Tutorial is higher than 10. Local save file will be replaced by cloud save."));
        const Json disk = DiskSave();
        EXPECT_EQ(disk["ouro"]["value"], 999);
        // The old float key is moved: varskTotal 12.5 becomes varskTotalGrande 12.5. The cloud
        // copy had no carroEmUso, idNetwork or qualEventoNovo, so those come from the migration.
        EXPECT_FALSE(disk.contains("varskTotal"));
        EXPECT_EQ(disk["varskTotalGrande"]["value"], 12.5);
        EXPECT_EQ(disk["carroEmUso"]["value"], 1);
        EXPECT_TRUE(disk.contains("idNetwork"));
        EXPECT_EQ(disk["qualEventoNovo"]["value"], 0);
        // The new save goes through a temporary file and a rename, and nothing of it may be left
        // beside the save.
        EXPECT_FALSE(std::filesystem::exists(engine::AtomicFile::TempPathFor(SavePath())));
        // Memory follows the new file and the menu is reloaded.
        EXPECT_EQ(SaveGame::Instance().Load("ouro", 0), 999);
        EXPECT_EQ(engine::SceneManager::activeSceneName(), "Menu");
        // The old scene's cloud object went with it.
        EXPECT_FALSE(nuvem_);
    }
}

TEST_F(NuvemTest, AnEmptyOrBrokenCopyChangesNothing) {
    Clock(true);
    Local({{"distanciaTotal", {"float", 1.0f}}, {"ouro", {"int", 7}}});
    const std::string before = ReadBytes(SavePath());

    N().LoadFromCloud();  // a saved game made now is empty
    Frames(60);
    EXPECT_TRUE(Logged("Dados nulos ao carregar nuvem"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / Nuvem::TempSaveFile));

    // Cut off in the middle of a value, so it can't be parsed, although its metadata claims 500
    // against the local 1.
    ASSERT_TRUE(games_->PutSavedGame(Nuvem::m_saveName, "{\"distanciaTotal\": {\"__type\": \"fl", 500.0));
    N().LoadFromCloud();
    Frames(60);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Info, "Erro ao carregar da nuvem "));
    EXPECT_EQ(ReadBytes(SavePath()), before);
    EXPECT_EQ(SaveGame::Instance().Load("ouro", 0), 7);
}

// Calls the migration directly, without the distance and tutorial checks. The save's own path
// changes only at the rename, so a fault during the temporary write or just before the rename
// leaves the old bytes whole.
TEST_F(NuvemTest, ACrashWhileReplacingLeavesTheOldSaveWhole) {
    Local({{"distanciaTotal", {"float", 1.0f}}, {"ouro", {"int", 7}}});
    const std::string before = ReadBytes(SavePath());
    const std::string cloud = SaveText({{"distanciaTotal", {"float", 9.0f}}, {"tutorial", {"int", 99}}});
    for (auto fault : {engine::AtomicFile::Fault::DuringTempWrite, engine::AtomicFile::Fault::BeforeRename}) {
        engine::AtomicFile::SetFaultForTests(fault);
        EXPECT_THROW(Nuvem::MigraSaveBaixado(SavePath(), cloud), std::exception);
        EXPECT_EQ(ReadBytes(SavePath()), before);
    }
}

// Open, commit and read fail in turn. A queued outcome serves one call, so the second save opens
// normally and gets as far as the commit, and the load gets as far as the read.
TEST_F(NuvemTest, GamesServiceFailuresAreWarnedAndChangeNothing) {
    Clock(true);
    Local({{"distanciaTotal", {"float", 1.0f}}});
    games_->QueueOpen({SimOutcome::Failure(0), GamesServiceStatus::TimeoutError});
    N().SaveToCloud();
    Frames(30);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "Error opening game: TimeoutError"));

    games_->QueueCommit({SimOutcome::Failure(0), GamesServiceStatus::InternalError});
    N().SaveToCloud();
    Frames(30);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "Error saving game: InternalError"));

    games_->QueueRead({SimOutcome::Failure(0), GamesServiceStatus::AuthenticationError});
    N().LoadFromCloud();
    Frames(30);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "Error reading game: AuthenticationError"));
    // A failed read stops before the temporary save file is written.
    EXPECT_FALSE(std::filesystem::exists(dir_ / Nuvem::TempSaveFile));
}

}  // namespace
