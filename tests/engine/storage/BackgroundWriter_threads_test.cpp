#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/storage/BackgroundWriter.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/WriteFailureLog.h"
#include "engine/storage/support/StorageTestFiles.h"

namespace {

using engine::BackgroundWriter;
using storage_test::ReadBytes;
using storage_test::TempFolder;

class BackgroundWriterTest : public testing::Test {
  protected:
    // The engine's states without the engine (this module stands below it): the same one reset, which also
    // lets a held writer go, lands its writes and drops the completions it left undelivered.
    void SetUp() override {
        engine::EngineStates::ReleaseAll();
        engine::MainThread::BindToCurrentThread();
    }
    void TearDown() override { engine::EngineStates::ReleaseAll(); }

    // A completion that notes its name and how the write went.
    BackgroundWriter::Done Note(std::string name) {
        return [this, name](const BackgroundWriter::Result& r) { done.push_back(name + (r.ok ? "" : "!")); };
    }

    TempFolder dir;
    std::vector<std::string> done;
};

// Writes run in the order asked; a write still waiting is replaced by a newer one of its file, which then
// runs once, after everything asked before it; a removal takes the place of a write like any other.
TEST_F(BackgroundWriterTest, WritesRunInOrderAndAWaitingOneIsReplacedByTheNewest) {
    const auto a = dir / "a.json", b = dir / "b.json", c = dir / "c.json";
    storage_test::WriteBytes(c, "old c");
    BackgroundWriter::HoldForTests(true);
    BackgroundWriter::Write(a, "a1", Note("a1"));
    BackgroundWriter::Write(b, "b1", Note("b1"));
    BackgroundWriter::Write(a, "a2", Note("a2"));
    BackgroundWriter::Write(c, "c1", Note("c1"));
    BackgroundWriter::Remove(c, Note("c-removed"));
    EXPECT_EQ(ReadBytes(c), "old c");  // held: nothing ran
    BackgroundWriter::HoldForTests(false);
    BackgroundWriter::Flush();

    EXPECT_EQ(ReadBytes(a), "a2");
    EXPECT_EQ(ReadBytes(b), "b1");
    EXPECT_FALSE(std::filesystem::exists(c));
    EXPECT_EQ(done, (std::vector<std::string>{"b1", "a1", "a2", "c1", "c-removed"}));
}

// A write that waits lands after every write of the file asked before it: an older snapshot still in flight
// can never overwrite it.
TEST_F(BackgroundWriterTest, AWaitedWriteIsNeverOvertakenByAnOlderOne) {
    const auto save = dir / "save.es3";
    for (int i = 0; i < 30; ++i) {
        BackgroundWriter::Write(save, std::string(20000, 'o'));
        const auto result = BackgroundWriter::Write(save, "new " + std::to_string(i)).Wait();
        ASSERT_TRUE(result.ok) << result.error;
        ASSERT_EQ(ReadBytes(save), "new " + std::to_string(i));
    }
}

TEST_F(BackgroundWriterTest, CompletionsRunOnTheMainThreadAtItsDrainOrInFlush) {
    const auto a = dir / "a.json";
    BackgroundWriter::Write(a, "a", Note("a")).Wait();
    EXPECT_TRUE(done.empty());  // finished, but its completion waits for the main thread
    engine::MainThread::Drain();
    EXPECT_EQ(done, std::vector<std::string>{"a"});

    // A drain that was dropped (an engine reset) loses nothing: Flush delivers it.
    BackgroundWriter::Write(a, "b", Note("b")).Wait();
    engine::MainThread::Clear();
    BackgroundWriter::Flush();
    EXPECT_EQ(done, (std::vector<std::string>{"a", "b"}));
}

// A new engine finds nothing of the last one's writer: a held write lands, its completion is not delivered
// to the new engine, and writing goes on.
TEST_F(BackgroundWriterTest, AnEngineResetLandsEveryWriteAndDropsTheLastEnginesCompletions) {
    const auto a = dir / "a.json";
    BackgroundWriter::HoldForTests(true);
    BackgroundWriter::Write(a, "old", Note("old"));
    engine::EngineStates::ReleaseAll();
    EXPECT_EQ(ReadBytes(a), "old");
    engine::MainThread::Drain();
    BackgroundWriter::Flush();
    EXPECT_TRUE(done.empty());

    BackgroundWriter::Write(a, "new", Note("new")).Wait();
    BackgroundWriter::Flush();
    EXPECT_EQ(ReadBytes(a), "new");
    EXPECT_EQ(done, std::vector<std::string>{"new"});
}

TEST_F(BackgroundWriterTest, AFailingWriteIsReportedAndLeavesTheFile) {
    const auto a = dir / "a.json";
    storage_test::WriteBytes(a, "before");
    engine::AtomicFile::SetIoFaultForTests(engine::AtomicFile::IoStep::Write, ENOSPC);
    const auto result = BackgroundWriter::Write(a, "after", Note("a")).Wait();
    BackgroundWriter::Flush();
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(std::strerror(ENOSPC)), std::string::npos) << result.error;
    EXPECT_EQ(done, std::vector<std::string>{"a!"});
    EXPECT_EQ(ReadBytes(a), "before");
}

// The save file and the preferences: the journal's listener hears of the write when the bytes are taken, the
// disk gets them later, and a failure is logged once on the main thread as a waited write logs it.
TEST_F(BackgroundWriterTest, BackgroundSavesTellTheListenerAtOnceAndLogTheirFailures) {
    auto log = std::make_shared<engine::CaptureLogSink>();
    engine::ScopedLogSink scoped(log);
    std::vector<std::string> heard;
    engine::SaveFile::SetWriteListener([&](const std::filesystem::path& path, size_t keys) {
        heard.push_back(path.filename().string() + ":" + std::to_string(keys));
    });
    engine::SaveFile save(dir / "save.es3");
    save.Save("ouro", 3);
    engine::Preferences prefs;
    ASSERT_TRUE(prefs.Open(dir / "prefs.json"));
    prefs.OnSaved = [&](size_t keys) { heard.push_back("prefs:" + std::to_string(keys)); };
    prefs.SetInt("som", 1);

    BackgroundWriter::HoldForTests(true);
    std::vector<bool> results;
    save.SyncInBackground([&](bool ok) { results.push_back(ok); });
    prefs.SaveInBackground();
    EXPECT_EQ(heard, (std::vector<std::string>{"save.es3:1", "prefs:1"}));
    EXPECT_FALSE(std::filesystem::exists(dir / "save.es3"));
    BackgroundWriter::HoldForTests(false);
    BackgroundWriter::Flush();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(engine::SaveFile::Open(dir / "save.es3").Load<int>("ouro"), 3);
    EXPECT_EQ(ReadBytes(dir / "prefs.json").find("\"som\""), 4u);

    engine::AtomicFile::SetIoFaultForTests(engine::AtomicFile::IoStep::Sync, EIO);
    for (int i = 0; i < 3; ++i) {
        save.SyncInBackground([&](bool ok) { results.push_back(ok); });
        prefs.SaveInBackground();
        BackgroundWriter::Flush();
    }
    engine::AtomicFile::SetIoFaultForTests(engine::AtomicFile::IoStep::None, 0);
    EXPECT_EQ(results, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Save file not written"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Preferences not written"));
    ASSERT_TRUE(prefs.SaveIfLastFailed());  // the failure is known to the quit's retry
    EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "Preferences written again"));
    engine::SaveFile::SetWriteListener(nullptr);
}

}  // namespace
