/*
 * Checks how changes held in memory by the save facade reach the file. Most tests change keys
 * through Save(), run Frame() so that the queued write drains, and then compare the writes_
 * counter, the bytes on disk and what Load gives back. Before that drain the file is stale, so
 * only a frame, a pause, a quit, a restore or an immediate sync makes it worth reading. Later
 * tests make the disk fail, put broken files in place and bring in a backup, to show what memory
 * and the old file keep.
 */
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "SaveFolderFixture.h"
#include "engine/core/MainThread.h"
#include "engine/text/DateTime.h"

namespace {

using engine::Color;
using engine::DateTime;

class SaveGameTest : public SaveFolderTest {
  protected:
    // Asks for the instance on each call and keeps no reference: after ResetForTests in the middle
    // of a test, the next call builds a new facade from the file.
    SaveGame& Save() { return SaveGame::Instance(); }
};

TEST_F(SaveGameTest, ABurstOfChangesIsOneWriteAtTheNextDrainAndALaterChangeIsAnother) {
    // The first save queues the write and the other nine join it, so the count goes from 0 to 1
    // and not to 10.
    for (int i = 0; i < 10; ++i)
        Save().Save("k" + std::to_string(i), i);
    EXPECT_TRUE(Save().syncQueued());
    EXPECT_EQ(writes_, 0);
    EXPECT_FALSE(std::filesystem::exists(SavePath()));

    Frame();
    EXPECT_EQ(writes_, 1);
    EXPECT_FALSE(Save().syncQueued());
    const Json disk = DiskSave();
    ASSERT_EQ(disk.size(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(disk["k" + std::to_string(i)]["value"], i);

    // A frame with no change before it writes nothing; the count moves to 2 only after k0 is saved
    // again.
    Frame();
    EXPECT_EQ(writes_, 1);
    Save().Save("k0", 42);
    Frame();
    EXPECT_EQ(writes_, 2);
    EXPECT_EQ(DiskSave()["k0"]["value"], 42);
}

TEST_F(SaveGameTest, ABurstSpanningDeleteKeyAndSaveRawIsOneWrite) {
    Save().Save("a", 1);
    Save().Save("b", 2);
    Save().DeleteKey("a");
    // The raw bytes name c before b, yet the file below lists b first: b is already held and keeps
    // its place, while c is new and goes to the end.
    ASSERT_TRUE(Save().SaveRaw(SaveText({{"c", {"int", 3}}, {"b", {"int", 20}}})));
    Save().DeleteKey("nada");
    Frame();
    EXPECT_EQ(writes_, 1);
    EXPECT_EQ(DiskSave(), Json::parse(R"({"b": {"__type": "int", "value": 20},
                                         "c": {"__type": "int", "value": 3}})"));
}

TEST_F(SaveGameTest, DeletingAnAbsentKeyStillWritesTheSameContent) {
    Save().Save("a", 1);
    Frame();
    const std::string before = ReadBytes(SavePath());
    // Not skipped as a change without effect: the count goes from 1 to 2 while the bytes come out
    // the same.
    Save().DeleteKey("nada");
    EXPECT_TRUE(Save().syncQueued());
    Frame();
    EXPECT_EQ(writes_, 2);
    EXPECT_EQ(ReadBytes(SavePath()), before);
}

TEST_F(SaveGameTest, FileLayoutIsOneMemberPerKeyWithTypeThenValueInSaveOrder) {
    Save().Save("inteiro", -7);
    Save().Save("flag", true);
    Save().Save("real", 0.1f);
    Save().Save("duplo", 0.1);
    Save().Save("texto", "a\"b\\c/d\n");
    Save().Save("cor", Color(1.0f, 0.5f, 0.25f, 0.0f));
    Save().Save("lista", std::vector<int32_t>{1, 2, 3});
    Save().Save("nomes", std::vector<std::string>{"x", "y"});
    Save().Save("inteiro", 8);  // keeps its place
    Frame();

    const std::string bytes = ReadBytes(SavePath());
    // The slash is written with a backslash before it, which JSON permits but does not require.
    // Only the raw bytes show this, since both spellings parse to the same text.
    EXPECT_NE(bytes.find(R"("a\"b\\c\/d\n")"), std::string::npos) << bytes;
    const Json disk = Json::parse(bytes);
    std::vector<std::string> keys;
    for (const auto& [key, entry] : disk.items()) {
        keys.push_back(key);
        // Asserted, because std::next below needs a second member to land on.
        ASSERT_EQ(entry.size(), 2u) << key;
        EXPECT_EQ(entry.begin().key(), "__type") << key;
        EXPECT_EQ(std::next(entry.begin()).key(), "value") << key;
    }
    // The order counts in this comparison: the second save of inteiro must not move it behind
    // nomes.
    EXPECT_EQ(keys, (std::vector<std::string>{"inteiro", "flag", "real", "duplo", "texto", "cor", "lista",
                                              "nomes"}));
    EXPECT_EQ(disk["inteiro"]["value"], 8);
    EXPECT_EQ(disk["real"]["__type"], "float");
    // Each number is compared in the width it was saved with, because 0.1f widened to double is
    // not equal to 0.1.
    EXPECT_EQ(disk["real"]["value"].get<float>(), 0.1f);
    EXPECT_EQ(disk["duplo"]["value"].get<double>(), 0.1);
    EXPECT_EQ(disk["cor"]["value"], Json::parse(R"({"r": 1.0, "g": 0.5, "b": 0.25, "a": 0.0})"));
}

TEST_F(SaveGameTest, ValuesReadBackAsSavedAndLoadsAreCopies) {
    const DateTime local(2025, 3, 9, 23, 30, 0, engine::DateTimeKind::Local);
    Save().Save("quando", local);
    Save().Save("cor", Color(0.2f, 0.4f, 0.6f, 0.0f));
    Save().Save("lista", std::vector<int32_t>{1, 2});

    const DateTime quando = Save().Load("quando", DateTime::MinValue);
    // The ticks come back unchanged but the kind does not: a Local date reads back as Unspecified,
    // with no shift for the time zone.
    EXPECT_EQ(quando.Ticks(), local.Ticks());
    EXPECT_EQ(quando.Kind(), engine::DateTimeKind::Unspecified);
    EXPECT_EQ(Save().Load("cor", Color::white).a, 0.0f);

    // The vector belongs to the caller: push_back makes it three long while the held list stays
    // {1, 2}.
    std::vector<int32_t> lista = Save().Load("lista", std::vector<int32_t>{});
    lista.push_back(3);
    EXPECT_EQ(Save().Load("lista", std::vector<int32_t>{}), (std::vector<int32_t>{1, 2}));

    EXPECT_EQ(Save().Load("ausente", 5), 5);
    EXPECT_EQ(Save().Load("ausente", "padrao"), "padrao");
}

TEST_F(SaveGameTest, TryLoadGivesFalseAndTheZeroValueForAnAbsentOrMistypedKey) {
    // Starts at a real date so that the reset shows: a miss overwrites the caller's variable with
    // ticks 0 and does not leave it alone.
    DateTime quando(2020, 1, 1);
    EXPECT_FALSE(Save().TryLoad("tempo", quando));
    EXPECT_EQ(quando.Ticks(), 0);

    Save().Save("ouro", 100);
    int ouro = -1;
    EXPECT_TRUE(Save().TryLoad("ouro", ouro));
    EXPECT_EQ(ouro, 100);
    // No conversion from int to float takes place: ouro holds 100 as int, so the float request
    // fails, turns 9 into 0 and logs a warning.
    float real = 9.0f;
    EXPECT_FALSE(Save().TryLoad("ouro", real));
    EXPECT_EQ(real, 0.0f);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "SAVEGAME: ouro COM PROBLEMA"));
}

TEST_F(SaveGameTest, AMistypedKeyLoadsAsTheDefaultWithAWarning) {
    Save().Save("faseAtual", "sete");
    // The default's type decides what is asked for: 1 asks for an int, the key holds text, so the
    // stored value is passed over and 1 comes back.
    EXPECT_EQ(Save().Load("faseAtual", 1), 1);
    EXPECT_EQ(log_->Count(engine::LogLevel::Warning), 1u);
}

TEST_F(SaveGameTest, NonFiniteNumbersAreNeverWritten) {
    Save().Save("real", 1.5f);
    Save().Save("duplo", 2.5);
    Save().Save("cor", Color::red);
    // Puts finite values on disk first, so that the refused saves below have something to leave in
    // place.
    Frame();
    ASSERT_EQ(writes_, 1);

    // Each of these four saves is refused with its own warning, queues nothing and keeps the
    // earlier value. For the colour, one infinite channel is enough to refuse the whole of it.
    Save().Save("real", std::numeric_limits<float>::quiet_NaN());
    Save().Save("duplo", std::numeric_limits<double>::infinity());
    Save().Save("cor", Color(0.0f, -std::numeric_limits<float>::infinity(), 0.0f, 1.0f));
    Save().Save("novo", std::nanf(""));
    EXPECT_FALSE(Save().syncQueued());
    EXPECT_EQ(log_->Count(engine::LogLevel::Warning), 4u);
    EXPECT_EQ(Save().Load("real", 0.0f), 1.5f);
    EXPECT_EQ(Save().Load("duplo", 0.0), 2.5);
    EXPECT_EQ(Save().Load("cor", Color::clear).r, 1.0f);
    EXPECT_FALSE(Save().KeyExists("novo"));

    // A valid change forces a write, so the file itself can be searched for the words NaN and
    // Infinity, which are not JSON numbers.
    Save().Save("outro", 1);
    Frame();
    const std::string after = ReadBytes(SavePath());
    EXPECT_EQ(after.find("NaN"), std::string::npos);
    EXPECT_EQ(after.find("Infinity"), std::string::npos);
    const Json disk = Json::parse(after);
    EXPECT_EQ(disk["real"]["value"].get<float>(), 1.5f);
    EXPECT_EQ(disk["duplo"]["value"].get<double>(), 2.5);
    EXPECT_FALSE(disk.contains("novo"));
}

// A pending write must not be lost when the player leaves: it runs at once, after every object has had its
// say.
class SavesOnPause : public engine::Behaviour {
  public:
    void OnApplicationPause(bool paused) override {
        // Saving inside the callback makes a change later than gemas in the test below, so a flush
        // made before the callbacks would miss the 30.
        if (paused) SaveGame::Instance().Save("ouroColetado", 30);
    }
    void OnApplicationQuit() override { SaveGame::Instance().Save("saiu", true); }
};

TEST_F(SaveGameTest, PauseAndQuitRunThePendingWriteAtOnce) {
    engine::GameObject::Create("Run").AddComponent<SavesOnPause>();
    // Nothing has been saved yet, so the single write counted below belongs to the pause.
    Frame();
    Save().Save("gemas", 3);
    // No frame runs before the checks: the pause itself writes gemas and ouroColetado, both in one
    // write.
    engine::Application::SetPaused(true);
    EXPECT_EQ(writes_, 1);
    EXPECT_FALSE(Save().syncQueued());
    EXPECT_EQ(DiskSave()["ouroColetado"]["value"], 30);
    EXPECT_EQ(DiskSave()["gemas"]["value"], 3);
    Frame();
    EXPECT_EQ(writes_, 1);  // the deferred write has nothing left to do

    // The callback saves only when paused is true, so resuming leaves nothing to write.
    engine::Application::SetPaused(false);
    EXPECT_EQ(writes_, 1);
    // Nothing is pending here; the save made in OnApplicationQuit alone causes the second write.
    engine::Application::RunQuitSequence();
    EXPECT_EQ(writes_, 2);
    EXPECT_EQ(DiskSave()["saiu"]["value"], true);
}

// The frame takes the bytes and goes on; the disk gets them on the writer's thread, and quitting waits for
// it.
TEST_F(SaveGameTest, AFrameDoesNotWaitForTheDiskAndQuitDoes) {
    Save().Save("ouro", 7);
    engine::BackgroundWriter::HoldForTests(true);
    // The qualified name runs the plain engine frame, whatever SaveFolderTest may do in a Frame()
    // of its own.
    EngineTest::Frame();
    EXPECT_EQ(writes_, 1);  // journaled at the frame that asked for it
    EXPECT_FALSE(Save().syncQueued());
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    // Lifted before quitting, because the quit waits for the writer and a held one would keep it
    // waiting.
    engine::BackgroundWriter::HoldForTests(false);
    engine::Application::RunQuitSequence();
    EXPECT_EQ(DiskSave()["ouro"]["value"], 7);
    // Differs from syncQueued(), which is already false once the frame has handed the bytes over;
    // unsaved() tells whether the change still has to reach the file.
    EXPECT_FALSE(Save().unsaved());
}

TEST_F(SaveGameTest, PauseWithNothingPendingWritesNothing) {
    Save().Save("a", 1);
    Frame();
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    EXPECT_EQ(writes_, 1);
}

TEST_F(SaveGameTest, SyncImmediatelyWritesNowAndTakesThePendingWriteWithIt) {
    Save().Save("a", 1);
    // Needs no frame, and uses up the write that a had queued. The frame after b therefore brings
    // the count to 2 and not to 3.
    EXPECT_TRUE(Save().SyncImmediately());
    EXPECT_EQ(writes_, 1);
    Save().Save("b", 2);  // a new burst after the immediate write
    Frame();
    EXPECT_EQ(writes_, 2);
    EXPECT_EQ(DiskSave().size(), 2u);
}

TEST_F(SaveGameTest, DroppedPostedWorkDoesNotBlockLaterWrites) {
    Save().Save("a", 1);
    // Throws away the posted work that would have made the write. syncQueued() has to turn false
    // with it: if it stayed true, the next save would count on a write that never comes and post
    // none.
    engine::MainThread::Clear();
    EXPECT_FALSE(Save().syncQueued());
    Save().Save("b", 2);
    Frame();
    EXPECT_EQ(writes_, 1);
    // The write takes the whole save from memory, so a, whose own write was dropped, arrives
    // together with b.
    EXPECT_EQ(DiskSave().size(), 2u);
}

TEST_F(SaveGameTest, AnInterruptedWriteLeavesTheOldFileAndTheNextChangeWritesAgain) {
    Save().Save("a", 1);
    Frame();
    const std::string before = ReadBytes(SavePath());
    Save().Save("a", 2);
    // Stops the write before the new file takes the old one's name. The fault holds for one write:
    // nothing switches it off here, and the write after the next change succeeds.
    engine::AtomicFile::SetFaultForTests(engine::AtomicFile::Fault::BeforeRename);
    Frame();
    EXPECT_EQ(ReadBytes(SavePath()), before);
    EXPECT_FALSE(Save().syncQueued());
    EXPECT_EQ(Save().Load("a", 0), 2);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "Save file not written"));

    // Only b changes, yet the value 2 of a, lost with the failed write, reaches the disk too.
    Save().Save("b", 3);
    Frame();
    EXPECT_EQ(DiskSave()["a"]["value"], 2);
    EXPECT_EQ(DiskSave()["b"]["value"], 3);
}

// A full disk, a read-only folder or a failing fsync: nothing on disk is lost, the game goes on with what it
// holds, each kind of failure is logged once, and the save is written again once the disk is back, even if
// nothing changes in the meantime.
TEST_F(SaveGameTest, FailingWritesLoseNothingAreLoggedOnceAndAreTriedAgain) {
    using Step = engine::AtomicFile::IoStep;
    struct Case {
        const char* what;
        Step step;
        int error;
    };
    const Case cases[] = {
        {"full disk", Step::Write, ENOSPC},
        {"read-only folder", Step::Create, EROFS},
        {"failing fsync", Step::Sync, EIO},
    };
    // The cases share one facade, so each must end with the file written and the failure over;
    // otherwise the next would not log an error of its own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Save().Save("ouro", 100);
        Frame();
        const std::string before = ReadBytes(SavePath());
        log_->Clear();

        engine::AtomicFile::SetIoFaultForTests(c.step, c.error);
        for (int gold = 101; gold <= 105; ++gold) {
            Save().Save("ouro", gold);
            Frame();
        }
        engine::Application::SetPaused(true);  // the pause flush fails the same way
        engine::Application::SetPaused(false);
        Frames(60 * 25);  // retries come and fail too
        EXPECT_EQ(ReadBytes(SavePath()), before);
        EXPECT_EQ(Save().Load("ouro", 0), 105);
        EXPECT_TRUE(Save().unsaved());
        // Five failed frames, a failed pause and 25 seconds of failed retries add up to one error
        // line, not one for each attempt.
        EXPECT_EQ(log_->Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, std::strerror(c.error)));

        engine::AtomicFile::SetIoFaultForTests(Step::None, 0);
        // One retry interval at 60 frames a second, plus two frames of margin. No key changes in
        // that time, so the write of 105 can only come from the retry.
        Frames(static_cast<int>(60 * SaveGame::RetrySeconds) + 2);
        EXPECT_EQ(DiskSave()["ouro"]["value"], 105);
        EXPECT_FALSE(Save().unsaved());
        EXPECT_TRUE(log_->Contains(engine::LogLevel::Info, "Save file written again"));
    }
}

TEST_F(SaveGameTest, AWriteThatFailedIsMadeOnQuitEvenWithoutAChange) {
    Save().Save("ouro", 1);
    engine::AtomicFile::SetIoFaultForTests(engine::AtomicFile::IoStep::Write, ENOSPC);
    Frame();
    // The disk works again but nothing is saved afterwards, so quitting writes only if the facade
    // remembers that its last write failed.
    engine::AtomicFile::SetIoFaultForTests(engine::AtomicFile::IoStep::None, 0);
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    engine::Application::RunQuitSequence();
    EXPECT_EQ(DiskSave()["ouro"]["value"], 1);
}

TEST_F(SaveGameTest, TheFileIsReadOnFirstUseAndABrokenOneCreatesNoFacade) {
    // Written before the first call to Save(), because that call builds the facade and reads the
    // file.
    WriteBytes(SavePath(), SaveText({{"ouro", {"int", 250}}}));
    EXPECT_EQ(Save().Load("ouro", 0), 250);
    EXPECT_EQ(Save().FilePath(), SavePath());

    SaveGame::ResetForTests();
    // Cut off in the middle of an entry. The exception must leave no half-built instance behind.
    WriteBytes(SavePath(), R"({"ouro": {"__type": "int", "value": )");
    EXPECT_THROW(SaveGame::Instance(), engine::SaveFileError);
    EXPECT_FALSE(SaveGame::HasInstance());
}

TEST_F(SaveGameTest, RestoreBackupUsesTheCopyUpOnlyWhenItIsThereAndReadable) {
    Save().Save("ouro", 1);
    EXPECT_FALSE(Save().RestoreBackup());
    EXPECT_EQ(Save().Load("ouro", 0), 1);

    WriteBytes(BackupPath(), "{ not a save");
    // A backup that cannot be read is refused and left where it is; only one that was taken over
    // is removed.
    EXPECT_FALSE(Save().RestoreBackup());
    EXPECT_EQ(Save().Load("ouro", 0), 1);
    EXPECT_TRUE(std::filesystem::exists(BackupPath()));

    WriteBytes(BackupPath(), SaveText({{"ouro", {"int", 500}}, {"gemas", {"int", 7}}}));
    EXPECT_TRUE(Save().RestoreBackup());
    EXPECT_FALSE(std::filesystem::exists(BackupPath()));
    EXPECT_EQ(Save().Load("ouro", 0), 500);
    EXPECT_EQ(Save().Load("gemas", 0), 7);
    // No frame has run since the restore, so it has brought the file up to date as well as memory.
    EXPECT_EQ(DiskSave()["ouro"]["value"], 500);
}

TEST_F(SaveGameTest, ReopenFileFollowsTheDiskAndKeepsMemoryWhenTheDiskIsBroken) {
    Save().Save("a", 1);
    Frame();
    // Memory now holds 2 with its write pending while the disk is given 5. Reopening drops the 2,
    // and the pending write must not bring it back.
    Save().Save("a", 2);
    WriteBytes(SavePath(), SaveText({{"a", {"int", 5}}}));
    EXPECT_TRUE(Save().ReopenFile());
    EXPECT_EQ(Save().Load("a", 0), 5);
    Frame();  // the pending write carries the reopened file
    EXPECT_EQ(DiskSave()["a"]["value"], 5);

    // An array is valid JSON but no save, so reopening fails and memory keeps its 5.
    WriteBytes(SavePath(), "[]");
    EXPECT_FALSE(Save().ReopenFile());
    EXPECT_EQ(Save().Load("a", 0), 5);
}

TEST_F(SaveGameTest, AfterDeleteFileNoKeyExistsAndAnEmptyWriteLeavesNoFile) {
    Save().Save("a", 1);
    Save().Save("b", 2);
    Frame();
    WriteBytes(BackupPath(), ReadBytes(SavePath()));
    Save().DeleteFile();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_TRUE(std::filesystem::exists(BackupPath()));
    EXPECT_FALSE(Save().KeyExists("a"));
    EXPECT_FALSE(Save().KeyExists("b"));

    WriteBytes(SavePath(), ReadBytes(BackupPath()));  // a file that reappears is removed by the empty write
    // The key is already gone, but the delete queues a write, and a write without keys removes the
    // file where one might expect an empty object in it.
    Save().DeleteKey("a");
    Frame();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_EQ(Save().LoadRawBytes(), "{}\n");
}

TEST_F(SaveGameTest, SaveRawOfBytesThatDoNotParseChangesNothing) {
    Save().Save("a", 1);
    Frame();
    // Valid JSON, but the entry has no value, so the bytes are refused as a whole and a keeps its
    // 1.
    EXPECT_FALSE(Save().SaveRaw(R"({"a": {"__type": "int"}})"));
    EXPECT_FALSE(Save().syncQueued());
    EXPECT_EQ(Save().Load("a", 0), 1);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "SaveRaw"));
}

TEST_F(SaveGameTest, LoadRawBytesRoundTripsThroughSaveRaw) {
    Save().Save("a", 1);
    Save().Save("t", DateTime(2024, 5, 6));
    // No frame has run, so these bytes come from memory and not from a file. Equal bytes at the
    // end cover the order of keys and the type tags as well as the values.
    const std::string raw = Save().LoadRawBytes();
    SaveGame::ResetForTests();
    ASSERT_TRUE(Save().SaveRaw(raw));
    EXPECT_EQ(Save().LoadRawBytes(), raw);
}

}  // namespace
