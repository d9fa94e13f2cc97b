#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>

#include "ProgramRun.h"

namespace {

using Json = nlohmann::json;

// The clips a headless run journaled as played, and whether each looped.
std::set<std::pair<std::string, bool>> Played(const ProgramRun& run) {
    std::set<std::pair<std::string, bool>> clips;
    for (const auto& line : run.journalLines()) {
        const Json j = Json::parse(line);
        if (j["kind"] != "audio.play") continue;
        EXPECT_GT(j["volume"].get<double>(), 0.0) << line;
        clips.insert({j["clip"].get<std::string>(), j["loop"].get<bool>()});
    }
    return clips;
}

void RunStage(ProgramRun& run, int som) {
    // A player's own setting beside a save of theirs: a new save would set "som" back to 1.
    run.Write("data/prefs.json", R"({"som": {"type": "int", "value": )" + std::to_string(som) + "}}");
    run.Write("data/brimvale.es3", R"({"tutorial": {"__type": "int", "value": 0}})");
    ASSERT_EQ(run.Run({"--scene", "Gameplay", "--mode", "Normal", "--stage", "3", "--autoplay", "--seed", "7",
                       "--max-seconds", "12"}),
              0)
        << run.output();
}

TEST(SoundTest, AHeadlessRunJournalsTheClipsAPlayerWouldHear) {
    ProgramRun run;
    RunStage(run, 1);
    const auto played = Played(run);
    EXPECT_TRUE(played.count({"Musica/Gameplay-1", true}) || played.count({"Musica/Gameplay-2", true}))
        << run.journal();
    EXPECT_TRUE(played.count({"Carro/Tiro", true})) << run.journal();  // the car's guns, while it fires
    bool explosion = false;
    for (const auto& [clip, loop] : played)
        explosion = explosion || clip.rfind("Explosao", 0) == 0;
    EXPECT_TRUE(explosion) << run.journal();
}

TEST(SoundTest, WithTheMusicSwitchedOffOnlyTheEffectsAreHeard) {
    ProgramRun run;
    RunStage(run, 2);  // "som" 2: effects only
    const auto played = Played(run);
    for (const auto& [clip, loop] : played)
        EXPECT_EQ(clip.rfind("Musica", 0), std::string::npos) << clip;
    EXPECT_TRUE(played.count({"Carro/Tiro", true})) << run.journal();
}

}  // namespace
