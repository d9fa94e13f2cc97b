/*
 * Exercises Preferences, a store of typed values that lives in memory, is filled from a JSON file
 * by Open and written back by Save. Values are set through one instance and checked in the file's
 * bytes or through a second instance, so they must really have passed through the disk. The
 * failure tests separate three cases: a failed write keeps memory for a later SaveIfLastFailed, an
 * unreadable file leaves an empty store and an error, and a bad entry is dropped alone with a
 * warning. A capturing log sink, installed for a scope, shows what was reported.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/support/StorageTestFiles.h"

namespace {

using engine::Preferences;
using storage_test::ReadBytes;
using storage_test::TempFolder;
using storage_test::WriteBytes;
using testing::ElementsAre;
using testing::HasSubstr;

class PreferencesTest : public testing::Test {
  protected:
    TempFolder dir;
    // Built from dir, so it must stay declared after it: members are initialised in the order of
    // declaration.
    std::filesystem::path path = dir / "prefs.json";
};

TEST_F(PreferencesTest, ValuesRoundTripInTheirFileInInsertionOrder) {
    {
        Preferences prefs;
        ASSERT_TRUE(prefs.Open(path)) << "a missing file is an empty store";
        prefs.SetInt("zeta", -7);
        prefs.SetFloat("volume", 0.1f);
        prefs.SetString("name", "Ana \"/\" é\n");
        prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        // Setting an existing key again changes its value but not its place, so zeta is still
        // first in the file.
        prefs.SetInt("zeta", std::numeric_limits<int>::min());
        ASSERT_TRUE(prefs.Save());
    }
    // NaN has no JSON number and is stored as the string "NaN" under type float. A slash inside a
    // string is written with a backslash, while é stays as plain UTF-8.
    EXPECT_EQ(ReadBytes(path),
              "{\n"
              "  \"zeta\": {\"type\": \"int\", \"value\": -2147483648},\n"
              "  \"volume\": {\"type\": \"float\", \"value\": 0.1},\n"
              "  \"name\": {\"type\": \"string\", \"value\": \"Ana \\\"\\/\\\" é\\n\"},\n"
              "  \"nan\": {\"type\": \"float\", \"value\": \"NaN\"}\n"
              "}\n");
    Preferences prefs;
    ASSERT_TRUE(prefs.Open(path));
    EXPECT_THAT(prefs.Keys(), ElementsAre("zeta", "volume", "name", "nan"));
    EXPECT_EQ(prefs.GetInt("zeta"), std::numeric_limits<int>::min());
    EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);
    EXPECT_EQ(prefs.GetString("name"), "Ana \"/\" é\n");
    EXPECT_TRUE(std::isnan(prefs.GetFloat("nan")));
}

// A key has one value of one type. Setting it with another type replaces the value in place, and
// reading it as a type it doesn't hold returns the caller's default with no conversion.
TEST_F(PreferencesTest, ATypeIsReplacedByAnotherAndOtherTypesReadAsTheDefault) {
    Preferences prefs;
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    prefs.SetString("a", "text");
    EXPECT_THAT(prefs.Keys(), ElementsAre("a", "b"));
    EXPECT_EQ(prefs.GetInt("a", 9), 9);
    EXPECT_EQ(prefs.GetFloat("a", 0.5f), 0.5f);
    EXPECT_EQ(prefs.GetString("a"), "text");
    // b holds the integer 2, which isn't turned into text.
    EXPECT_EQ(prefs.GetString("b", "none"), "none");
    EXPECT_EQ(prefs.GetInt("missing", 4), 4);

    prefs.DeleteKey("a");
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_TRUE(prefs.HasKey("b"));
    prefs.SetFloat("a", 2.0f);
    // Deleting a key gives up its place, so setting it again puts it at the end.
    EXPECT_THAT(prefs.Keys(), ElementsAre("b", "a"));
    prefs.DeleteAll();
    EXPECT_EQ(prefs.KeyCount(), 0u);
    EXPECT_EQ(prefs.Serialize(), "{}\n");
}

TEST_F(PreferencesTest, SaveTellsTheListenerAndFailsWithoutAFile) {
    Preferences prefs;
    std::vector<size_t> saved;
    prefs.OnSaved = [&](size_t count) { saved.push_back(count); };
    auto log = std::make_shared<engine::CaptureLogSink>();
    engine::ScopedLogSink scoped(log);
    // Nothing was opened, so there is no path to write to. The save fails with one logged error
    // and the listener isn't called; the single entry checked at the end comes from the later
    // save.
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);

    ASSERT_TRUE(prefs.Open(path));
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 1);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(saved, std::vector<size_t>{2});
}

TEST_F(PreferencesTest, AFailingDiskKeepsTheFileAndMemoryLogsOnceAndTheRetryWritesAll) {
    using engine::AtomicFile;
    Preferences prefs;
    ASSERT_TRUE(prefs.Open(path));
    prefs.SetInt("som", 1);
    ASSERT_TRUE(prefs.Save());
    // Taken after a good save, so it is what the file must still hold after both failures.
    const std::string before = ReadBytes(path);
    auto log = std::make_shared<engine::CaptureLogSink>();
    engine::ScopedLogSink scoped(log);

    AtomicFile::SetIoFaultForTests(AtomicFile::IoStep::Write, ENOSPC);
    prefs.SetInt("som", 0);
    EXPECT_FALSE(prefs.Save());
    // A second change after the first failure: the retry has to write the whole current state, not
    // just what failed first.
    prefs.SetString("lingua", "German");
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(ReadBytes(path), before);
    // Two saves failed but one error was logged, so a disk that stays full doesn't fill the log.
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "No space left on device"));

    AtomicFile::SetIoFaultForTests(AtomicFile::IoStep::None, 0);
    std::vector<size_t> saved;
    prefs.OnSaved = [&](size_t count) { saved.push_back(count); };
    ASSERT_TRUE(prefs.SaveIfLastFailed());
    // The listener hears of the successful retry like any other save, with the number of keys, som
    // and lingua.
    EXPECT_EQ(saved, std::vector<size_t>{2});
    ASSERT_TRUE(prefs.SaveIfLastFailed());  // nothing failed since: no write
    EXPECT_EQ(saved.size(), 1u);
    Preferences again;
    ASSERT_TRUE(again.Open(path));
    // The default of 1 differs from the stored 0, so a key lost from the file would show.
    EXPECT_EQ(again.GetInt("som", 1), 0);
    EXPECT_EQ(again.GetString("lingua"), "German");
    EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "Preferences written again"));
}

TEST_F(PreferencesTest, ProcessWideInstanceIsBoundToItsFile) {
    ASSERT_TRUE(Preferences::Bind(path));
    Preferences::Instance().SetString("lang", "pt");
    ASSERT_TRUE(Preferences::Instance().Save());
    EXPECT_EQ(Preferences::Instance().Path(), path);
    Preferences other;
    ASSERT_TRUE(other.Open(path));
    EXPECT_EQ(other.GetString("lang"), "pt");
    // The instance is shared by the whole process, so its values are cleared from memory before
    // another test can see them. Nothing is saved here.
    Preferences::Instance().DeleteAll();
}

// Used in two ways: for whole files, bytes is the full content and name becomes part of the test's
// name, so it may hold only letters, digits and underscores; for bad entries, bytes is one member
// placed between good ones. The fragment is looked for in the log, and for whole files in the
// returned error too.
struct BadPrefs {
    const char* name;
    std::string bytes;
    const char* fragment;
};

class PreferencesBadFileTest : public testing::TestWithParam<BadPrefs> {};

TEST_P(PreferencesBadFileTest, IsReportedStartsEmptyAndIsNotOverwrittenByReading) {
    const BadPrefs& c = GetParam();
    TempFolder dir;
    const auto path = dir / "prefs.json";
    WriteBytes(path, c.bytes);
    auto log = std::make_shared<engine::CaptureLogSink>();
    engine::ScopedLogSink scoped(log);

    Preferences prefs;
    // Set before Open so that the count of 0 below proves a failed Open also clears what memory
    // held.
    prefs.SetInt("before", 1);
    const engine::StorageResult result = prefs.Open(path);
    EXPECT_FALSE(result);
    EXPECT_THAT(result.error, HasSubstr(c.fragment));
    EXPECT_THAT(result.error, HasSubstr("prefs.json"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, c.fragment));
    EXPECT_EQ(prefs.KeyCount(), 0u);
    // Opening never rewrites a file it couldn't read, so its content is still there to be
    // recovered.
    EXPECT_EQ(ReadBytes(path), c.bytes);
}

// The brackets in the last case are never closed, yet the error is about depth: the nesting is
// checked before the parser could complain about the syntax.
INSTANTIATE_TEST_SUITE_P(Files, PreferencesBadFileTest,
                         testing::Values(BadPrefs{"NotJson", "{\"a\": ", "parse error"},
                                         BadPrefs{"RootArray", "[]", "not a JSON object"},
                                         BadPrefs{"NestedTooDeep",
                                                  "{\"a\": {\"type\": \"string\", \"value\": " +
                                                      std::string(200000, '[') + "}}",
                                                  "nested deeper than 128"}),
                         [](const testing::TestParamInfo<BadPrefs>& p) { return p.param.name; });

// A bad entry costs only itself: it is dropped with a warning that names it, the good ones around it load.
TEST(PreferencesBadEntryTest, OnlyTheBadEntryIsDroppedAndEveryOtherOneLoads) {
    // The integer cases are both refused as not 32-bit integers: 2147483648 is one more than the
    // largest, and 1.5 isn't cut down to 1.
    const BadPrefs cases[] = {
        {"EntryNotObject", R"("bad": 1)", "\"bad\": not an object"},
        {"NoType", R"("bad": {"value": 1})", "no \"type\""},
        {"NoValue", R"("bad": {"type": "int"})", "no \"value\""},
        {"UnknownType", R"("bad": {"type": "long", "value": 1})", "unknown type \"long\""},
        {"IntTooBig", R"("bad": {"type": "int", "value": 2147483648})", "32-bit"},
        {"IntFraction", R"("bad": {"type": "int", "value": 1.5})", "32-bit"},
        {"FloatText", R"("bad": {"type": "float", "value": "x"})", "\"bad\": value is not a float"},
        {"StringNumber", R"("bad": {"type": "string", "value": 5})", "not a string"},
    };
    for (const BadPrefs& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const auto path = dir / "prefs.json";
        // The bad entry stands between two good ones, so loading lingua shows that reading goes on
        // after it.
        WriteBytes(path, std::string(R"({"som": {"type": "int", "value": 1}, )") + c.bytes +
                             R"(, "lingua": {"type": "string", "value": "French"}})");
        auto log = std::make_shared<engine::CaptureLogSink>();
        engine::ScopedLogSink scoped(log);

        Preferences prefs;
        // Open still succeeds, since dropping an entry is only a warning.
        EXPECT_TRUE(prefs.Open(path));
        EXPECT_THAT(prefs.Keys(), ElementsAre("som", "lingua"));
        EXPECT_EQ(prefs.GetInt("som"), 1);
        EXPECT_EQ(prefs.GetString("lingua"), "French");
        EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, c.fragment));
    }
}

TEST(PreferencesBadEntryTest, AFileFullOfBadEntriesLogsAFewLinesAndTheCount) {
    TempFolder dir;
    std::string bytes = "{";
    // Each of these is a number where an object is expected. The trailing comma is valid because
    // som follows.
    for (int i = 0; i < 1000; ++i)
        bytes += "\"k" + std::to_string(i) + "\": 0, ";
    bytes += R"("som": {"type": "int", "value": 1}})";
    WriteBytes(dir / "prefs.json", bytes);
    auto log = std::make_shared<engine::CaptureLogSink>();
    engine::ScopedLogSink scoped(log);

    Preferences prefs;
    EXPECT_TRUE(prefs.Open(dir / "prefs.json"));
    EXPECT_EQ(prefs.GetInt("som"), 1);
    // The limit covers all records, the summary included, so 1000 bad entries can't produce a line
    // apiece; the count in the summary tells how many were dropped.
    EXPECT_LE(log->Records().size(), 10u);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "1000 bad entries dropped"));
}

}  // namespace
