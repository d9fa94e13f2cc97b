/*
 * Tests how event counts are kept, how they finish combos and how they survive in a file. An
 * increment changes the count in memory at once and, if a path is set, starts a write-back that
 * needs frames to run, so the file tests wait until saving ends before they read. A later launch
 * is played by creating a second tracker on the same path. Faults injected into the atomic file
 * writer show which counts remain after a write that fails or is cut short.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "AnalyticsTest.h"
#include "engine/core/Application.h"
#include "engine/storage/AtomicFile.h"
#include "sdk/analytics/EventComboTracker.h"

using Zendrel::Analytics::ComboRule;
using Zendrel::Analytics::ComboRules;
using Zendrel::Analytics::EventComboTracker;
using Json = nlohmann::ordered_json;

namespace {

// Rules that do not parse record a failure and give an empty set, so the test goes on without
// reading a missing value.
std::shared_ptr<const ComboRules> Rules(const char* json) {
    auto rules = EventComboTracker::ParseComboRules(Json::parse(json));
    EXPECT_TRUE(rules.has_value()) << json;
    return std::make_shared<const ComboRules>(rules.value_or(ComboRules{}));
}

// Drains the walk to its end. It marks nothing as finished, so a second call on the same tracker
// reports the same combos again.
std::vector<std::string> All(EventComboTracker::FinishedCombos combos) {
    std::vector<std::string> names;
    while (auto name = combos.Next())
        names.push_back(*name);
    return names;
}

class EventComboTrackerTest : public AnalyticsTest {
  protected:
    // A save that failed also ends the wait, so callers still have to check the file, the write
    // count or the log.
    bool WaitForSaves(EventComboTracker& tracker) {
        return FramesUntil([&] { return !tracker.IsSavingFile(); });
    }
};

// ---- Combos
// ---------------------------------------------------------------------------------------------------

TEST_F(EventComboTrackerTest, ComboFinishesOnTheEventThatMeetsItsLastRequirementAndOnlyUntilCounted) {
    auto tracker = EventComboTracker::Create();
    // Both requirements must be met: ten plays with two losses leave the combo open, and the third
    // loss finishes it.
    tracker->SetKnownCombos(Rules(R"({"loyal": {"battle_play": 10, "battle_lose": 3}})"));
    for (int i = 0; i < 10; ++i)
        tracker->IncrementCount("battle_play");
    tracker->IncrementCount("battle_lose");
    tracker->IncrementCount("battle_lose");
    EXPECT_TRUE(All(tracker->GetFinishedCombos()).empty());
    tracker->IncrementCount("battle_lose");
    EXPECT_EQ(All(tracker->GetFinishedCombos()), std::vector<std::string>{"loyal"});
    tracker->MarkComboAsFinished("loyal");
    // Further counts still meet the rule, but a combo that has been marked is not reported again.
    tracker->IncrementCount("battle_lose");
    EXPECT_TRUE(All(tracker->GetFinishedCombos()).empty());
}

TEST_F(EventComboTrackerTest, WalkIsLazySoAComboCountedMidWalkIsSkipped) {
    auto tracker = EventComboTracker::Create();
    // "second" requires a count of 1 for "first", which is the name of another combo: marking a
    // combo as finished raises the count under its name.
    tracker->SetKnownCombos(Rules(R"({"first": {}, "second": {"first": 1}, "third": {}})"));
    // At this point "second" is not yet met. It is reported below because the walk checks a combo
    // when it reaches it, not when the walk is created.
    auto combos = tracker->GetFinishedCombos();
    ASSERT_EQ(combos.Next(), "first");
    tracker->MarkComboAsFinished("first");
    tracker->MarkComboAsFinished("third");  // reported by a nested walk meanwhile
    EXPECT_EQ(combos.Next(), "second");
    EXPECT_EQ(combos.Next(), std::nullopt);
}

TEST_F(EventComboTrackerTest, RequirementsCoverEmptyNullNaNAndTrackedProperties) {
    auto tracker = EventComboTracker::Create();
    // An empty rule is met from the start and a null rule is never reported. The NaN requirement
    // counts as met although "x" was never counted.
    tracker->SetKnownCombos(Rules(
        R"({"nothing_needed": {}, "broken": null, "nan": {"x": "NaN"}, "whale": {"LifetimeRevenue": 0.5}})"));
    EXPECT_EQ(All(tracker->GetFinishedCombos()), (std::vector<std::string>{"nothing_needed", "nan"}));
    tracker->SetPropertyValue(EventComboTracker::TrackedProperty::LifetimeRevenue, 0.49);
    EXPECT_EQ(All(tracker->GetFinishedCombos()), (std::vector<std::string>{"nothing_needed", "nan"}));
    // Reaching the required amount exactly is enough; 0.49 above was not.
    tracker->SetPropertyValue(EventComboTracker::TrackedProperty::LifetimeRevenue, 0.5);
    EXPECT_EQ(All(tracker->GetFinishedCombos()),
              (std::vector<std::string>{"nothing_needed", "nan", "whale"}));
    // A tracked property is read through the same lookup as an event count, which is how a rule
    // can name it.
    EXPECT_DOUBLE_EQ(tracker->GetCount("LifetimeRevenue"), 0.5);
}

TEST_F(EventComboTrackerTest, RulesOfTheWrongFormAreRejectedWithAReason) {
    // Null is accepted for the whole document and for a combo, but not as a required amount. Texts
    // such as "ten" are refused too, although the text "NaN" is accepted in the test above.
    struct Case {
        const char* json;
        bool valid;
    } cases[] = {
        {R"({"a": {"e": 1}, "b": {"e": 2.5}})", true},
        {R"(null)", true},
        {R"({"a": null})", true},
        {R"([1, 2])", false},
        {R"({"a": 3})", false},
        {R"({"a": {"e": "ten"}})", false},
        {R"({"a": {"e": null}})", false},
    };
    for (const auto& c : cases) {
        std::string error;
        auto rules = EventComboTracker::ParseComboRules(Json::parse(c.json), &error);
        EXPECT_EQ(rules.has_value(), c.valid) << c.json;
        // The reason is filled in exactly when the rules are refused.
        EXPECT_EQ(error.empty(), c.valid) << c.json;
    }
    auto ordered = EventComboTracker::ParseComboRules(Json::parse(R"({"z": {}, "a": {}})"));
    ASSERT_TRUE(ordered);
    EXPECT_EQ((*ordered)[0].name, "z");  // the JSON object's order, not sorted
}

// ---- The count file
// -------------------------------------------------------------------------------------------

TEST_F(EventComboTrackerTest, ABurstOfCountsInOneFrameIsOneWrite) {
    auto tracker = EventComboTracker::Create(Path("counts.data"), false);
    tracker->IncrementCount("battle_play");
    tracker->IncrementCount("battle_play");
    tracker->IncrementCount("battle_play");
    // The tracker reports saving as soon as a count changes, before any frame has run, so waiting
    // on this flag cannot end too early.
    EXPECT_TRUE(tracker->IsSavingFile());
    ASSERT_TRUE(WaitForSaves(*tracker));
    // The write takes the counts as they are when it runs, so one write carries all three
    // increments.
    EXPECT_EQ(tracker->FileWriteCount(), 1u);
    EXPECT_EQ(ReadFile("counts.data"), R"({"battle_play":3.0})");
    // The text goes to a temporary file first, which must be gone once it has been renamed over
    // the real one.
    EXPECT_FALSE(std::filesystem::exists(Path("counts.data.tmp")));
}

TEST_F(EventComboTrackerTest, CountsWrittenInOneLaunchAreTheStartOfTheNext) {
    {
        auto tracker = EventComboTracker::Create(Path("counts.data"), true);
        for (int i = 0; i < 5; ++i)
            tracker->IncrementCount("level_up");
        tracker->SetPropertyValue(EventComboTracker::TrackedProperty::LifetimeRevenue, 1e20);
        ASSERT_TRUE(WaitForSaves(*tracker));
    }
    // The revenue was set last yet stands first, so the order in the file is not the order of
    // counting.
    EXPECT_EQ(ReadFile("counts.data"), R"({"LifetimeRevenue":1E+20,"level_up":5.0})");
    // With true the tracker starts from the existing file: 5 from the first launch plus the
    // increment below gives 6.
    auto relaunched = EventComboTracker::Create(Path("counts.data"), true);
    relaunched->IncrementCount("level_up");
    EXPECT_DOUBLE_EQ(relaunched->GetCount("level_up"), 6.0);
}

TEST_F(EventComboTrackerTest, UnreadableFilesLeaveTheCountsEmpty) {
    struct Case {
        const char* text;
        bool logged;
    } cases[] = {{"null", false}, {R"({"a": "three"})", true}, {"{not json", true}, {"[1]", true}};
    // The log is cleared in each round, so the number of exceptions belongs to one text. The text
    // null is accepted quietly as no counts; the others are logged once, and a single wrong entry
    // leaves nothing loaded.
    for (const auto& c : cases) {
        log_->Clear();
        WriteFile("counts.data", c.text);
        auto tracker = EventComboTracker::Create(Path("counts.data"), true);
        EXPECT_TRUE(tracker->EventCount().empty()) << c.text;
        EXPECT_EQ(log_->Count(engine::LogLevel::Exception), c.logged ? 1u : 0u) << c.text;
    }
}

TEST_F(EventComboTrackerTest, AWriteCutShortAnywhereKeepsTheLastCounts) {
    using Fault = engine::AtomicFile::Fault;
    for (Fault fault : {Fault::DuringTempWrite, Fault::AfterTempWrite, Fault::BeforeRename}) {
        // Written afresh for each fault, so every round starts from 5.
        WriteFile("counts.data", R"({"battle_play":5.0})");
        auto tracker = EventComboTracker::Create(Path("counts.data"), true);
        engine::AtomicFile::SetFaultForTests(fault);
        tracker->IncrementCount("battle_play");
        ASSERT_TRUE(WaitForSaves(*tracker));
        // Switched off before the relaunch, so the second tracker works with a healthy file
        // system.
        engine::AtomicFile::SetFaultForTests(Fault::None);
        // The device died during the write: the next launch still finds every lifetime count.
        auto relaunched = EventComboTracker::Create(Path("counts.data"), true);
        // The count is 5 and not 6: the interrupted increment is lost, but the earlier file is
        // still whole.
        EXPECT_DOUBLE_EQ(relaunched->GetCount("battle_play"), 5.0) << static_cast<int>(fault);
    }
}

TEST_F(EventComboTrackerTest, WithoutAPathCountingStaysInMemory) {
    auto tracker = EventComboTracker::Create();
    tracker->IncrementCount("a");
    EXPECT_FALSE(tracker->IsSavingFile());
    Frames(3);
    EXPECT_EQ(tracker->FileWriteCount(), 0u);
    EXPECT_DOUBLE_EQ(tracker->GetCount("a"), 1.0);
}

TEST_F(EventComboTrackerTest, AFailedWriteIsReportedAndTheNextChangeWritesEverything) {
    // The folder does not exist yet, so the first write has nowhere to go and fails.
    const std::string path = Path("missing-folder/counts.data");
    auto tracker = EventComboTracker::Create(path, false);
    tracker->IncrementCount("a");
    ASSERT_TRUE(WaitForSaves(*tracker));
    EXPECT_EQ(log_->Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(tracker->FileWriteCount(), 0u);

    std::filesystem::create_directories(dir_ / "missing-folder");
    // Each write holds the full set of counts, so "a" from the failed attempt reaches the file
    // together with "b".
    tracker->IncrementCount("b");
    ASSERT_TRUE(WaitForSaves(*tracker));
    EXPECT_EQ(ReadFile("missing-folder/counts.data"), R"({"a":1.0,"b":1.0})");
}

TEST_F(EventComboTrackerTest, AFullDiskKeepsTheFileLogsOnceAndTheQuitFlushWritesWhenItCan) {
    using engine::AtomicFile;
    WriteFile("counts.data", R"({"a":1.0})");
    auto tracker = EventComboTracker::Create(Path("counts.data"), true);
    AtomicFile::SetIoFaultForTests(AtomicFile::IoStep::Write, ENOSPC);
    // Three changes fail to be written one after the other, but the error is logged once, not once
    // per attempt.
    for (int i = 0; i < 3; ++i) {
        tracker->IncrementCount("a");
        ASSERT_TRUE(WaitForSaves(*tracker));
    }
    EXPECT_EQ(ReadFile("counts.data"), R"({"a":1.0})");
    EXPECT_EQ(log_->Count(engine::LogLevel::Error), 1u);
    // Counting goes on in memory whatever happens to the file: 1 loaded plus 3 increments.
    EXPECT_DOUBLE_EQ(tracker->GetCount("a"), 4.0);

    AtomicFile::SetIoFaultForTests(AtomicFile::IoStep::None, 0);
    tracker->Flush();  // no new change, but the last one never reached the file
    EXPECT_EQ(ReadFile("counts.data"), R"({"a":4.0})");
}

TEST_F(EventComboTrackerTest, FlushWritesAChangeThatNoWorkerWroteYet) {
    auto tracker = EventComboTracker::Create(Path("counts.data"), false);
    tracker->IncrementCount("a");  // the write-back has not had its frame yet
    tracker->Flush();
    EXPECT_EQ(ReadFile("counts.data"), R"({"a":1.0})");
    // The write-back that was already waiting still gets its turn, finds its change written by the
    // flush and leaves the file alone. This is why the write count below stays at 1.
    ASSERT_TRUE(WaitForSaves(*tracker));
    EXPECT_EQ(ReadFile("counts.data"), R"({"a":1.0})");
    tracker->Flush();  // nothing new: no write
    EXPECT_EQ(tracker->FileWriteCount(), 1u);
}

TEST_F(EventComboTrackerTest, AsynchronousLoadInstallsTheCountsBackOnTheMainThread) {
    WriteFile("counts.data", R"({"a": 2, "b": 0.25})");
    auto tracker = EventComboTracker::Create();
    // Setting the path does not read the file; the counts arrive through LoadAsync.
    tracker->SetSaveFilePath(Path("counts.data"));
    auto load = tracker->LoadAsync({});
    // The counts are installed on this thread as the load ends: while it runs, none are there yet. (A worker
    // quick enough can finish the read before the load first waits; then it ends at once, here.)
    if (!load.IsCompleted()) {
        EXPECT_TRUE(tracker->EventCount().empty());
    }
    ASSERT_TRUE(FramesUntil([&] { return load.IsCompleted(); }));
    EXPECT_TRUE(load.IsCompletedSuccessfully());
    // Whole numbers such as 2 are accepted in the file and become doubles like the rest.
    EXPECT_DOUBLE_EQ(tracker->GetCount("a"), 2.0);
    EXPECT_DOUBLE_EQ(tracker->GetCount("b"), 0.25);
}

TEST_F(EventComboTrackerTest, CountsFileTextTable) {
    using Counts = EventComboTracker::Counts;
    EXPECT_EQ(EventComboTracker::SerializeCounts(Counts{}), "{}");
    EXPECT_EQ(EventComboTracker::SerializeCounts(Counts{{"x", 0.1}, {"y", 2.0}, {"z", 1e-5}}),
              R"({"x":0.1,"y":2.0,"z":1E-05})");
    // JSON has no number for NaN, so it is written as text and turned back into a number when
    // read.
    EXPECT_EQ(EventComboTracker::SerializeCounts(Counts{{"n", std::numeric_limits<double>::quiet_NaN()}}),
              R"({"n":"NaN"})");
    auto back = EventComboTracker::ParseCounts(R"({"n":"NaN","x":0.1})");
    ASSERT_TRUE(back);
    // NaN is not equal to itself, so an equality check could not confirm it.
    EXPECT_TRUE(std::isnan(back->at("n")));
}

}  // namespace
