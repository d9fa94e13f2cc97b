/*
 * Checks the keyed save store through its public calls: Save puts typed values in, Load takes them
 * out, and between the two they travel as the JSON text that Serialize or Sync writes and MergeRaw
 * or Open reads. The fixture gives each test its own temporary folder and save path, so tests that
 * reach the disk do not meet each other's files. Two parameterised suites feed in damaged files
 * and mistyped entries and expect a SaveFileError that names both the problem and its place. The
 * later tests follow a file through its life: sync, backup, restore, a simulated crash and being
 * set aside as damaged.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/support/StorageTestFiles.h"

namespace {

using engine::Color;
using engine::DateTime;
using engine::DateTimeKind;
using engine::JsonField;
using engine::SaveFile;
using engine::SaveFileError;
using storage_test::ReadBytes;
using storage_test::TempFolder;
using storage_test::WriteBytes;
using testing::ElementsAre;
using testing::HasSubstr;

// Carries no kSaveTag because it is only saved inside RankingDocument. Its members are written in
// the order JsonFields lists them, so reordering that tuple changes the text pinned in
// WritesThePinnedLayout.
struct RankingEntry {
    std::string name;
    int score = 0;
    DateTime when;
    static constexpr auto JsonFields() {
        return std::tuple{JsonField{"name", &RankingEntry::name}, JsonField{"score", &RankingEntry::score},
                          JsonField{"when", &RankingEntry::when}};
    }
};

// The top-level record of these tests. kSaveTag becomes the "__type" text of its entry, so
// changing it breaks both the pinned layout and the bad-value row that spells the tag out.
struct RankingDocument {
    std::string mode;
    std::vector<RankingEntry> entries;
    static constexpr std::string_view kSaveTag = "RankingDocument";
    static constexpr auto JsonFields() {
        return std::tuple{JsonField{"mode", &RankingDocument::mode},
                          JsonField{"entries", &RankingDocument::entries}};
    }
};

class SaveFileTest : public testing::Test {
  protected:
    // The listener is static state, and one test installs a lambda holding a reference to its own
    // local vector. Clearing it here keeps a later test's Sync from calling into that dead vector.
    ~SaveFileTest() override { SaveFile::SetWriteListener(nullptr); }

    // Through the bytes of a file (the disk itself is covered by the Sync and Open tests).
    template <typename T>
    static T RoundTrip(const T& value) {
        // Two separate objects are used so that the loaded value can only have come from the
        // serialized text, not from anything the first object still holds.
        SaveFile out;
        out.Save("k", value);
        SaveFile in;
        in.MergeRaw(out.Serialize());
        return in.Load<T>("k");
    }

    // Must stay declared before path, which is built from it: members are initialised in
    // declaration order.
    TempFolder dir;
    std::filesystem::path path = dir / "save.json";
};

TEST_F(SaveFileTest, ScalarsRoundTripExactly) {
    // The two limits catch a parser that goes through a narrower type or negates after reading,
    // since the minimum has no positive counterpart in an int.
    for (int v : {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        EXPECT_EQ(RoundTrip(v), v);
    }
    EXPECT_TRUE(RoundTrip(true));
    EXPECT_FALSE(RoundTrip(false));

    // 7.038531e-26f is the one float whose shortest text reads back wrong when read as a double and narrowed.
    const float floats[] = {0.1f,
                            -0.0f,
                            1.0f,
                            16777216.0f,
                            1e20f,
                            7.038531e-26f,
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float v : floats) {
        // Compares bit patterns because == treats -0.0f and 0.0f as equal, which would hide a lost
        // sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(RoundTrip(v)), std::bit_cast<uint32_t>(v)) << v;
    }
    // NaN is unequal even to itself, so only its being a NaN is checked; the payload bits are not
    // part of the promise.
    EXPECT_TRUE(std::isnan(RoundTrip(std::numeric_limits<float>::quiet_NaN())));

    const double doubles[] = {0.1,
                              -0.0,
                              1.0 / 3.0,
                              1e300,
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::denorm_min(),
                              -std::numeric_limits<double>::infinity()};
    // denorm_min is the smallest positive double, so a reader that flushed subnormal values would
    // return zero and fail on the bits.
    for (double v : doubles) {
        EXPECT_EQ(std::bit_cast<uint64_t>(RoundTrip(v)), std::bit_cast<uint64_t>(v)) << v;
    }
    EXPECT_TRUE(std::isnan(RoundTrip(std::numeric_limits<double>::quiet_NaN())));
}

TEST_F(SaveFileTest, TextsRoundTripWithEveryEscape) {
    using namespace std::string_literals;
    // The s suffix keeps the literal's full length. Converted from a plain char pointer, the text
    // would end at the embedded \0 and the part after it would go untested.
    const std::string text = "q\" b\\ s/ \b\f\n\r\t \x01 \x1f \x7f \0 é 日本 😀"s;
    SaveFile file;
    file.Save("k", text);
    // Pins the writer's choices: the slash is escaped, control characters without a short form use
    // four uppercase hex digits, DEL is escaped too, and text beyond ASCII stays as raw UTF-8.
    EXPECT_EQ(file.ValueTextOf("k"), R"("q\" b\\ s\/ \b\f\n\r\t \u0001 \u001F \u007F \u0000 é 日本 😀")");
    EXPECT_EQ(RoundTrip(text), text);
    EXPECT_EQ(RoundTrip(std::string()), "");
}

TEST_F(SaveFileTest, BadUtf8InATextBecomesReplacementCharacterAndBadKeyIsRefused) {
    // The literal is split because a hex escape takes as many hex digits as follow, so "\xffb"
    // would be read as one escape. The byte 0xFF cannot occur in UTF-8 and 0xC3 opens a two-byte
    // sequence that is cut off here; each turns into one U+FFFD.
    EXPECT_EQ(RoundTrip(std::string("a\xff"
                                    "b\xc3")),
              "a\uFFFD"
              "b\uFFFD");
    SaveFile file;
    // Values are repaired but keys are refused, as a repaired key would no longer be the one the
    // caller asks for. The count of zero afterwards shows that the refusal leaves no half-added
    // entry.
    EXPECT_THROW(file.Save("k\xff", 1), SaveFileError);
    EXPECT_EQ(file.KeyCount(), 0u);
}

TEST_F(SaveFileTest, ColoursDatesListsAndRecordsRoundTrip) {
    const Color c = RoundTrip(Color(0.25f, 1.0f, 0.1f, 0.0f));
    EXPECT_EQ(std::make_tuple(c.r, c.g, c.b, c.a), std::make_tuple(0.25f, 1.0f, 0.1f, 0.0f));

    // The clock stands 123456789 ticks, or 12.3456789 seconds, after the Unix epoch at UTC-3, so
    // the local reading is 21:00:12.3456789 on 31 December 1969. The odd tick count would show up
    // any rounding to seconds or milliseconds.
    auto clock = std::make_shared<engine::ManualClock>(engine::kUnixEpochTicks + 123'456'789,
                                                       -3 * 3600 * engine::kTicksPerSecond);
    engine::Clock::Set(clock);
    const DateTime local(engine::Clock::LocalNowTicks(), DateTimeKind::Local);
    // Clock::Set is static, so the manual clock is dropped as soon as the reading is taken and
    // cannot outlast this test.
    engine::Clock::Set(nullptr);
    const DateTime loaded = RoundTrip(local);
    EXPECT_EQ(loaded.Ticks(), local.Ticks());
    // Only the ticks are stored. A Local date comes back Unspecified, and a caller that needs the
    // kind has to set it again after loading.
    EXPECT_EQ(loaded.Kind(), DateTimeKind::Unspecified);

    EXPECT_THAT(RoundTrip(std::vector<int>{3, -1, std::numeric_limits<int>::max()}),
                ElementsAre(3, -1, std::numeric_limits<int>::max()));
    EXPECT_TRUE(RoundTrip(std::vector<int>{}).empty());
    // An empty text in the middle of a list must stay an element, or the items after it would
    // shift.
    EXPECT_THAT(RoundTrip(std::vector<std::string>{"a", "", "é\n"}), ElementsAre("a", "", "é\n"));

    RankingDocument doc{"Corrida", {{"Ana", 1200, DateTime(5)}, {"Bo \"B\"", -3, DateTime(6)}}};
    const RankingDocument back = RoundTrip(doc);
    EXPECT_EQ(back.mode, "Corrida");
    ASSERT_EQ(back.entries.size(), 2u);
    EXPECT_EQ(back.entries[1].name, "Bo \"B\"");
    EXPECT_EQ(back.entries[1].score, -3);
    EXPECT_EQ(back.entries[1].when.Ticks(), 6);
}

TEST_F(SaveFileTest, WritesThePinnedLayout) {
    SaveFile file(path);
    file.Save("coins", 120);
    file.Save("sound", false);
    file.Save("volume", 1.0f);
    file.Save("name", "Ana/\"A\"");
    file.Save("tint", Color(1.0f, 0.5f, 0.0f, 0.0f));
    file.Save("last", DateTime(638'000'000'000'000'000, DateTimeKind::Utc));
    file.Save("cars", std::vector<int>{1, 3});
    file.Save("tags", std::vector<std::string>{"a", "é"});
    // JSON has no number for NaN, so the file holds the text "NaN" while the tag stays "float";
    // the reader has to accept both forms under that tag.
    file.Save("speed", std::numeric_limits<float>::quiet_NaN());
    file.Save("best", RankingDocument{"M", {{"Z", 7, DateTime(9)}}});
    ASSERT_TRUE(file.Sync());
    // Each entry takes one line with spaces after its colons, while the value inside is compact
    // apart from spaces that belong to text. A whole float is written 1.0, and a DateTime is an
    // object with "ticks" at the top level but a bare number, here 9, inside a record.
    EXPECT_EQ(ReadBytes(path),
              "{\n"
              "  \"coins\": {\"__type\": \"int\", \"value\": 120},\n"
              "  \"sound\": {\"__type\": \"bool\", \"value\": false},\n"
              "  \"volume\": {\"__type\": \"float\", \"value\": 1.0},\n"
              "  \"name\": {\"__type\": \"string\", \"value\": \"Ana\\/\\\"A\\\"\"},\n"
              "  \"tint\": {\"__type\": \"Color\", \"value\": {\"r\":1.0,\"g\":0.5,\"b\":0.0,\"a\":0.0}},\n"
              "  \"last\": {\"__type\": \"DateTime\", \"value\": {\"ticks\":638000000000000000}},\n"
              "  \"cars\": {\"__type\": \"List<int>\", \"value\": [1,3]},\n"
              "  \"tags\": {\"__type\": \"List<string>\", \"value\": [\"a\",\"é\"]},\n"
              "  \"speed\": {\"__type\": \"float\", \"value\": \"NaN\"},\n"
              "  \"best\": {\"__type\": \"RankingDocument\", \"value\": "
              "{\"mode\":\"M\",\"entries\":[{\"name\":\"Z\",\"score\":7,\"when\":9}]}}\n"
              "}\n");
    // Reading the file and writing it again must give the same bytes, so a load and sync without
    // edits does not alter a save.
    EXPECT_EQ(SaveFile::Open(path).Serialize(), ReadBytes(path));
}

TEST_F(SaveFileTest, KeysKeepTheirFirstPlace) {
    SaveFile file;
    file.Save("a", 1);
    file.Save("b", 2);
    file.Save("c", 3);
    // Replacing a value may change its type as well; the key keeps its place and only the tag and
    // value are new.
    file.Save("a", std::string("now text"));
    EXPECT_THAT(file.Keys(), ElementsAre("a", "b", "c"));
    EXPECT_EQ(file.TagOf("a"), "string");
    EXPECT_TRUE(file.DeleteKey("b"));
    EXPECT_FALSE(file.DeleteKey("b"));
    // Once deleted, a key has lost its place, so saving it again appends it at the end.
    file.Save("b", 4);
    EXPECT_THAT(file.Keys(), ElementsAre("a", "c", "b"));
    // Deleting "b" moved "c" from third place to second. A lookup that still used the old position
    // would return the wrong entry or none.
    EXPECT_EQ(file.Load<int>("c"), 3);
    EXPECT_EQ(file.Load<int>("b"), 4);
    file.Clear();
    EXPECT_FALSE(file.KeyExists("a"));
    EXPECT_EQ(file.Serialize(), "{}\n");
}

// One damaged file. The name becomes the test's suffix, so it has to be unique and made of letters
// and digits; fragment is the part of the error message that must appear.
struct BadFile {
    const char* name;
    std::string bytes;
    const char* fragment;
};

class SaveFileParseErrorTest : public testing::TestWithParam<BadFile> {};

// Runs the same bytes through both ways in, Open from disk and MergeRaw in memory, as both have to
// refuse them.
TEST_P(SaveFileParseErrorTest, IsAnErrorThatSaysWhatAndTouchesNothing) {
    const BadFile& c = GetParam();
    TempFolder dir;
    const auto path = dir / "save.json";
    WriteBytes(path, c.bytes);
    try {
        SaveFile::Open(path);
        // Reached only when Open returned normally. Without it a file that is wrongly accepted
        // would pass the test in silence.
        ADD_FAILURE() << "opened";
    } catch (const SaveFileError& e) {
        EXPECT_THAT(e.what(), HasSubstr(c.fragment));
        EXPECT_THAT(e.what(), HasSubstr(path.string()));
    }
    // Open must leave a damaged file exactly as found; moving it away is the separate job of
    // SetAsideDamaged.
    EXPECT_EQ(ReadBytes(path), c.bytes);

    SaveFile file;
    file.Save("kept", 1);
    // A merge is all or nothing: after the throw the store holds its earlier key and nothing from
    // the bad text.
    EXPECT_THROW(file.MergeRaw(c.bytes), SaveFileError);
    EXPECT_THAT(file.Keys(), ElementsAre("kept"));
}

// Some rows are less plain than the rest. HugeNumber is valid JSON, but 1e400 lies beyond the
// largest double, about 1.8e308. RepeatedValue refuses a member repeated inside one entry,
// although a key repeated at the root is accepted elsewhere. NestedTooDeep has brackets that are
// not closed, yet must fail on its depth, so the limit has to act while the text is being read and
// not after.
INSTANTIATE_TEST_SUITE_P(
    Files, SaveFileParseErrorTest,
    testing::Values(BadFile{"Empty", "", "parse error"},
                    BadFile{"Truncated", R"({"a": {"__type": "int", "value": 1})", "parse error"},
                    BadFile{"TrailingGarbage", "{} x", "parse error"},
                    BadFile{"Comment", "{/* no */}", "parse error"},
                    BadFile{"BadUtf8", "{\"a\xff\": {\"__type\": \"int\", \"value\": 1}}", "UTF-8"},
                    BadFile{"HugeNumber", R"({"a": {"__type": "double", "value": 1e400}})", "overflow"},
                    BadFile{"RootArray", "[1]", "not a JSON object"},
                    BadFile{"RootText", R"("x")", "not a JSON object"},
                    BadFile{"MemberNumber", R"({"a": 3})", "\"a\" does not hold an object"},
                    BadFile{"MemberArray", R"({"a": [{}]})", "\"a\" does not hold an object"},
                    BadFile{"NoType", R"({"a": {"value": 1}})", "has no '__type'"},
                    BadFile{"NoValue", R"({"a": {"__type": "int"}})", "has no 'value'"},
                    BadFile{"TypeNumber", R"({"a": {"__type": 3, "value": 1}})", "is not a string"},
                    BadFile{"TypeObject", R"({"a": {"__type": {}, "value": 1}})", "is not a string"},
                    BadFile{"TypeEmpty", R"({"a": {"__type": "", "value": 1}})", "is empty"},
                    BadFile{"ExtraMember", R"({"a": {"__type": "int", "value": 1, "x": 2}})", "\"x\""},
                    BadFile{"RepeatedValue", R"({"a": {"__type": "int", "value": 1, "value": 2}})",
                            "repeated member \"value\""},
                    BadFile{"NestedTooDeep",
                            R"({"a": {"__type": "List<int>", "value": )" + std::string(150000, '[') + "}}",
                            "nested deeper than 128 levels"}),
    [](const testing::TestParamInfo<BadFile>& p) { return p.param.name; });

// One well-formed entry whose value does not suit the type asked for. The start of name picks that
// type in the test body: Color, Date, List or Ranking, and int for anything else, so a new row
// must be named with this in mind.
struct BadValue {
    const char* name;
    const char* entry;  // {"__type": ..., "value": ...}
    const char* fragment;
};

class SaveFileBadValueTest : public testing::TestWithParam<BadValue> {};

TEST_P(SaveFileBadValueTest, ThrowsOnLoadAndTryLoadSaysWhy) {
    const BadValue& c = GetParam();
    SaveFile file;
    // This merge must succeed: it checks the shape of an entry but not whether the value matches
    // its tag. That mismatch only surfaces in Load.
    file.MergeRaw(std::string(R"({"k": )") + c.entry + "}");
    std::string error;
    try {
        if (std::string_view(c.name).starts_with("Color")) {
            file.Load<Color>("k");
        } else if (std::string_view(c.name).starts_with("Date")) {
            file.Load<DateTime>("k");
        } else if (std::string_view(c.name).starts_with("List")) {
            file.Load<std::vector<int>>("k");
        } else if (std::string_view(c.name).starts_with("Ranking")) {
            file.Load<RankingDocument>("k");
        } else {
            // For int the same entry goes through both calls: TryLoad returns nullopt and puts the
            // reason in error, then Load throws with the same fragment.
            EXPECT_EQ(file.TryLoad<int>("k", &error), std::nullopt);
            EXPECT_THAT(error, HasSubstr(c.fragment));
            file.Load<int>("k");
        }
        ADD_FAILURE() << "loaded";
    } catch (const SaveFileError& e) {
        EXPECT_THAT(e.what(), HasSubstr(c.fragment));
        // The key is part of the message, so a log line alone tells which entry is at fault.
        EXPECT_THAT(e.what(), HasSubstr("\"k\""));
    }
}

// IntTooBig is 2^31, one more than an int holds. IntWithFraction is refused although 3.0 is whole,
// because the written form counts. RankingBadScore has a good first entry, so the path in its
// message must carry the zero-based index 1 of the second.
INSTANTIATE_TEST_SUITE_P(
    Values, SaveFileBadValueTest,
    testing::Values(
        BadValue{"OtherType", R"({"__type": "string", "value": "3"})", "of type \"string\", not \"int\""},
        BadValue{"IntAsText", R"({"__type": "int", "value": "3"})", "expected an integer, got a string"},
        BadValue{"IntWithFraction", R"({"__type": "int", "value": 3.0})", "expected an integer"},
        BadValue{"IntTooBig", R"({"__type": "int", "value": 2147483648})", "does not fit"},
        BadValue{"ColorWithoutAlpha", R"({"__type": "Color", "value": {"r": 1, "g": 1, "b": 1}})", "'a'"},
        BadValue{"ColorBadPart", R"({"__type": "Color", "value": {"r": 1, "g": true, "b": 1, "a": 1}})",
                 "member 'g'"},
        BadValue{"DateNegative", R"({"__type": "DateTime", "value": {"ticks": -1}})", "does not fit"},
        BadValue{"DateAsNumber", R"({"__type": "DateTime", "value": 5})", "expected an object"},
        BadValue{"ListWithText", R"({"__type": "List<int>", "value": [1, "2"]})", "[1]"},
        BadValue{"ListWithNull", R"({"__type": "List<int>", "value": [1, null]})", "null"},
        BadValue{"RankingBadScore",
                 R"({"__type": "RankingDocument", "value": {"entries": [{"score": 1}, {"score": "x"}]}})",
                 "entries[1].score"}),
    [](const testing::TestParamInfo<BadValue>& p) { return p.param.name; });

TEST_F(SaveFileTest, MissingKeysGiveTheFallback) {
    SaveFile file;
    // The type is deduced from the fallback here, while the next call has to name std::string,
    // since a bare "x" is a character array and not a std::string.
    EXPECT_EQ(file.Load("none", 7), 7);
    EXPECT_EQ(file.Load<std::string>("none", "x"), "x");
    EXPECT_EQ(file.TryLoad<int>("none"), std::nullopt);
}

TEST_F(SaveFileTest, UnknownTagsAndNumberDigitsAreKeptAsWritten) {
    // The entry puts "value" before "__type" and is spaced unevenly: the order of the two members
    // and the whitespace must not matter to the reader.
    WriteBytes(path, R"( { "future" : { "value" : {"x": 1.50, "y": [1E2, true, null], "z": "\u00e9\/"},
                         "__type": "Vec3" }, "n": {"__type": "double", "value": 0.10} } )");
    SaveFile file = SaveFile::Open(path);
    EXPECT_EQ(file.TagOf("future"), "Vec3");
    EXPECT_EQ(file.ValueTextOf("future"), R"({"x":1.50,"y":[1E2,true,null],"z":"é\/"})");
    EXPECT_EQ(file.ValueTextOf("n"), "0.10");
    EXPECT_EQ(file.Load<double>("n"), 0.1);
    // Replacing one entry and syncing must carry the Vec3 entry along untouched, although no type
    // here can load it.
    file.Save("n", 2.5);
    ASSERT_TRUE(file.Sync());
    EXPECT_EQ(ReadBytes(path),
              "{\n"
              "  \"future\": {\"__type\": \"Vec3\", \"value\": "
              "{\"x\":1.50,\"y\":[1E2,true,null],\"z\":\"é\\/\"}},\n"
              "  \"n\": {\"__type\": \"double\", \"value\": 2.5}\n"
              "}\n");
}

TEST_F(SaveFileTest, MergeRawAddsAndReplacesKeysAndKeepsTheRest) {
    SaveFile file;
    file.Save("a", 1);
    file.Save("b", 2);
    // "b" comes twice at the root. The later one wins, and since the key already existed it stays
    // in second place while "c" is appended.
    file.MergeRaw(R"({"b": {"__type": "string", "value": "x"}, "c": {"__type": "bool", "value": true},
                      "b": {"__type": "string", "value": "last wins"}})");
    EXPECT_THAT(file.Keys(), ElementsAre("a", "b", "c"));
    EXPECT_EQ(file.Load<int>("a"), 1);
    EXPECT_EQ(file.Load<std::string>("b"), "last wins");
    EXPECT_TRUE(file.Load<bool>("c"));
    // Merging an empty object adds nothing and, unlike Clear, removes nothing.
    file.MergeRaw("{}");
    EXPECT_EQ(file.KeyCount(), 3u);
}

TEST_F(SaveFileTest, BackupAndRestore) {
    SaveFile file(path);
    file.Save("level", 3);
    ASSERT_TRUE(file.Sync());
    ASSERT_TRUE(SaveFile::CreateBackup(path));
    EXPECT_EQ(ReadBytes(dir / "save.json.bac"), ReadBytes(path));

    file.Save("level", 4);
    ASSERT_TRUE(file.Sync());
    ASSERT_TRUE(SaveFile::RestoreBackup(path));
    EXPECT_EQ(SaveFile::Open(path).Load<int>("level"), 3);
    // Restoring uses the backup up. That is why the second RestoreBackup below fails and names the
    // absent file.
    EXPECT_FALSE(std::filesystem::exists(dir / "save.json.bac"));

    std::string error;
    EXPECT_FALSE(SaveFile::RestoreBackup(path, &error));
    EXPECT_THAT(error, HasSubstr("save.json.bac"));
    // Backing up a file that does not exist reports failure and does not throw.
    EXPECT_FALSE(SaveFile::CreateBackup(dir / "none.json"));
}

TEST_F(SaveFileTest, SyncWritesOrDeletesAndTellsTheListener) {
    // Collects what the listener is told, the file name and the number of keys written, in the
    // order of the calls.
    std::vector<std::pair<std::string, size_t>> writes;
    SaveFile::SetWriteListener([&](const std::filesystem::path& p, size_t count) {
        writes.emplace_back(p.filename().string(), count);
    });
    SaveFile first(path);
    SaveFile second(dir / "other.json");
    first.Save("a", 1);
    first.Save("b", 2);
    // Both stores use the key "a" with different values, so any state shared between SaveFile
    // objects would show up in the files.
    second.Save("a", 9);
    ASSERT_TRUE(first.Sync());
    ASSERT_TRUE(second.Sync());
    EXPECT_EQ(SaveFile::Open(path).Load<int>("a"), 1);
    EXPECT_EQ(SaveFile::Open(dir / "other.json").Load<int>("a"), 9);

    // An empty store syncs by deleting its file and does not write "{}". The listener still hears
    // of it, with a count of 0.
    first.Clear();
    ASSERT_TRUE(first.Sync());
    EXPECT_FALSE(std::filesystem::exists(path));
    // Opening a path with no file gives an empty store, so a first start needs no special case.
    EXPECT_EQ(SaveFile::Open(path).KeyCount(), 0u);
    EXPECT_EQ(writes, (std::vector<std::pair<std::string, size_t>>{
                          {"save.json", 2}, {"other.json", 1}, {"save.json", 0}}));

    // A store made without a path has nowhere to write: Sync returns false and the listener is not
    // called, so the list stays at three.
    SaveFile unbound;
    unbound.Save("a", 1);
    std::string error;
    EXPECT_FALSE(unbound.Sync(&error));
    EXPECT_EQ(writes.size(), 3u);
}

TEST_F(SaveFileTest, CrashDuringSyncKeepsTheLastGoodFile) {
    // Captures the log so that the failed Sync can be matched to its error record.
    auto log = std::make_shared<engine::CaptureLogSink>();
    engine::ScopedLogSink scoped(log);
    SaveFile file(path);
    file.Save("coins", 10);
    ASSERT_TRUE(file.Sync());

    file.Save("coins", 20);
    // Stops the write after the temporary file is made but before it replaces the save. The fault
    // covers a single write, as the Sync further down succeeds without resetting it.
    engine::AtomicFile::SetFaultForTests(engine::AtomicFile::Fault::BeforeRename);
    EXPECT_FALSE(file.Sync());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "simulated crash"));
    // The leftover temporary file holds the new data, while the real path still gives the old 10.
    EXPECT_TRUE(std::filesystem::exists(dir / "save.json.tmp"));
    EXPECT_EQ(SaveFile::Open(path).Load<int>("coins"), 10);

    // The temporary file left by the failed attempt must not get in the way of the next write.
    ASSERT_TRUE(file.Sync());
    EXPECT_EQ(SaveFile::Open(path).Load<int>("coins"), 20);
}

TEST_F(SaveFileTest, ADamagedFileIsSetAsideUnderTheNextFreeNumberAndOldCopiesGo) {
    // The copies present are 2 and 7, so the next number is 8, one above the highest and not the
    // first gap at 3. Keeping two then leaves 7 and 8 and removes 2.
    WriteBytes(dir / "save.json.damaged-2", "two");
    WriteBytes(dir / "save.json.damaged-7", "seven");
    // The suffix is not a number, so this file counts neither towards the next number nor towards
    // the limit, and must survive the clean-up.
    WriteBytes(dir / "save.json.damaged-x", "not one of ours");
    WriteBytes(path, "eight");
    const auto kept = SaveFile::SetAsideDamaged(path, 2);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->filename(), "save.json.damaged-8");
    EXPECT_EQ(ReadBytes(*kept), "eight");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(dir / "save.json.damaged-2"));
    EXPECT_EQ(ReadBytes(dir / "save.json.damaged-7"), "seven");
    EXPECT_EQ(ReadBytes(dir / "save.json.damaged-x"), "not one of ours");

    std::string error;
    // The first call moved the file away, so nothing is left to set aside: the result is empty and
    // the error names the path.
    EXPECT_FALSE(SaveFile::SetAsideDamaged(path, 2, &error).has_value());
    EXPECT_THAT(error, HasSubstr("save.json"));
}

// A missing path opens as an empty store, but a path that exists and cannot be read as a file has
// to throw, or a later Sync would act on a wrong belief.
TEST_F(SaveFileTest, OpenOfAFolderIsAnError) {
    EXPECT_THROW(SaveFile::Open(dir.Path()), SaveFileError);
}

}  // namespace
