#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "ProgramRun.h"

using Json = nlohmann::ordered_json;

namespace {

std::vector<Json> Lines(const ProgramRun& run, const std::string& kind) {
    std::vector<Json> out;
    for (const auto& line : run.journalLines()) {
        Json json = Json::parse(line, nullptr, false);
        if (json.is_object() && json["kind"] == kind) out.push_back(std::move(json));
    }
    return out;
}

// The bot plays a run started straight into the run scene from a fresh folder, in every mode: the new save
// gives it the first car, which it drives, and nothing is logged as an error.
TEST(GameplayProgramTest, TheBotDrivesARunOfEveryModeStartedFromAFreshFolder) {
    for (const char* modo : {"Normal", "Dodge", "Rush", "Bullet", "Freestyle", "Heavy"}) {
        SCOPED_TRACE(modo);
        ProgramRun run;
        ASSERT_EQ(run.Run({"--scene", "Gameplay", "--mode", modo, "--stage", "3", "--seed", "5", "--autoplay",
                           "--max-seconds", "12", "--log", (run.dir() / "run.log").string()}),
                  0)
            << run.output();
        auto cenas = Lines(run, "scene_loaded");
        ASSERT_FALSE(cenas.empty()) << run.journal();
        EXPECT_EQ(cenas.front()["scene"], "Gameplay");
        // The bot puts its finger on the car's body only when there is one.
        auto bot = Lines(run, "autoplay");
        ASSERT_FALSE(bot.empty()) << run.journal();
        EXPECT_EQ(bot.front()["event"], "first_touch");
        EXPECT_EQ(run.Read("run.log").find("controleCarro NAO EXISTE"), std::string::npos)
            << run.Read("run.log");
        for (const auto& linha : Lines(run, "log")) {
            EXPECT_NE(linha["level"], "error") << linha.dump();
            EXPECT_NE(linha["level"], "exception") << linha.dump();
        }
        const Json save = Json::parse(run.Read("data/brimvale.es3"), nullptr, false);
        ASSERT_TRUE(save.is_object());
        EXPECT_TRUE(save.contains("histCarro1")) << save.dump();
    }
}

}  // namespace
