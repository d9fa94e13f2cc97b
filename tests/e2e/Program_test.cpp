/*
 * Checks the program's command line from outside: exit codes, printed messages, the shape and
 * repeatability of the journal, and where data is written. Each case uses a new ProgramRun, so a
 * file found in its folder came from the test itself or from that one run.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

TEST(ProgramTest, SameSeedGivesTheSameJournalByteForByte) {
    // The two runs use different folders, so a folder path or a real clock time in the journal
    // would break the comparison.
    ProgramRun a, b;
    ASSERT_EQ(a.Run({"--seed", "42", "--max-seconds", "2"}), 0) << a.output();
    ASSERT_EQ(b.Run({"--seed", "42", "--max-seconds", "2"}), 0) << b.output();
    // Two missing journals would both read as empty and compare equal, so this check gives the
    // next one its meaning.
    EXPECT_FALSE(a.journal().empty());
    EXPECT_EQ(a.journal(), b.journal());
}

TEST(ProgramTest, JournalLinesCarryTimeFrameAndKind) {
    ProgramRun run;
    ASSERT_EQ(run.Run({"--max-seconds", "1"}), 0) << run.output();
    auto lines = run.journalLines();
    ASSERT_FALSE(lines.empty());
    auto first = Json::parse(lines.front());
    EXPECT_EQ(first["kind"], "scene_loaded");
    EXPECT_EQ(first["scene"], "Inicializacao");
    for (auto& line : lines) {
        auto j = Json::parse(line);
        EXPECT_TRUE(j.contains("t") && j.contains("frame") && j.contains("kind")) << line;
    }
    EXPECT_EQ(Json::parse(lines.back())["kind"], "quit");
    // The run may overshoot its limit of one second by a frame, hence the tolerance.
    EXPECT_NEAR(Json::parse(lines.back())["t"].get<double>(), 1.0, 0.02);
}

TEST(ProgramTest, BadOptionsExitWithTwoAndWriteNothing) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--seed", "abc"},
        {"--max-seconds", "-1"},
        {"--max-seconds", "inf"},
        {"--fixed-dt", "1e-300"},
        {"--game-data", "/nonexistent/brimvale-data"},
        {"--clock", "yesterday"},
        {"--fixed-dt"},
        {"--network", "maybe"},
        {"--stage", "31"},
        {"--scene", "Nowhere"},
        {"--script", "/nonexistent/script.jsonl"},
    };
    for (auto& args : cases) {
        // A fresh folder for each case keeps one case's files from hiding or causing another's
        // result.
        ProgramRun run;
        EXPECT_EQ(run.Run(args), 2) << args[0];
        // The constructor makes only the outer folder, so a data folder here could come only from
        // the program.
        EXPECT_FALSE(fs::exists(run.dataDir())) << args[0];
        EXPECT_FALSE(run.output().empty());
    }
}

TEST(ProgramTest, BadScriptLineIsRejectedBeforeAnythingIsWritten) {
    ProgramRun run;
    run.Write("script.jsonl",
              "{\"t\": 0.5, \"action\": \"tap\", \"path\": \"A/B\"}\n{\"t\": 1, \"action\": \"fly\"}\n");
    EXPECT_EQ(run.Run({"--script", (run.dir() / "script.jsonl").string()}), 2);
    EXPECT_NE(run.output().find("line 2"), std::string::npos) << run.output();
    EXPECT_FALSE(fs::exists(run.dataDir()));
}

TEST(ProgramTest, ScriptTapOnAMissingWidgetIsJournaledAsWarningAndQuitEndsTheRun) {
    ProgramRun run;
    run.Write(
        "script.jsonl",
        "{\"t\": 0.5, \"action\": \"tap\", \"path\": \"Nope/Button\"}\n{\"t\": 1.0, \"action\": \"quit\"}\n");
    ASSERT_EQ(run.Run({"--script", (run.dir() / "script.jsonl").string(), "--max-seconds", "5"}), 0)
        << run.output();
    auto journal = run.journal();
    EXPECT_NE(journal.find("no widget to tap at 'Nope/Button'"), std::string::npos) << journal;
    auto last = Json::parse(run.journalLines().back());
    // Ending before 1.2 s shows that the scripted quit at 1.0 stopped the run and not the limit of
    // 5 s.
    EXPECT_LT(last["t"].get<double>(), 1.2);
}

TEST(ProgramTest, HelpListsTheRegisteredScenes) {
    ProgramRun run;
    // A bare run passes only the given arguments, without the headless, data folder and journal
    // options.
    EXPECT_EQ(run.Run({"--help"}, true), 0);
    EXPECT_NE(run.output().find("Gameplay, Inicializacao, Menu"), std::string::npos) << run.output();
}

TEST(ProgramTest, AnUnknownSceneListsTheKnownOnes) {
    ProgramRun run;
    EXPECT_EQ(run.Run({"--scene", "Garage"}), 2);
    EXPECT_NE(run.output().find("unknown scene: Garage (known scenes: Gameplay Inicializacao Menu)"),
              std::string::npos)
        << run.output();
}

TEST(ProgramTest, DataFolderDefaultsUnderXdgDataHome) {
    ProgramRun run;
    std::string xdg = (run.dir() / "xdg").string();
    // The child process inherits this environment. The variable is removed straight after the run
    // so that later tests do not see it, and the check between the two is an EXPECT, which lets
    // the test go on to that removal when it fails.
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    EXPECT_EQ(run.Run({"--headless", "--max-seconds", "0.1"}, true), 0) << run.output();
    unsetenv("XDG_DATA_HOME");
    EXPECT_TRUE(fs::is_directory(run.dir() / "xdg" / "brimvale"));
}
