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

// A run started straight into the run scene, touched once after a second, in every mode.
TEST(GameplayProgramTest, TheRunSceneLoadsAndPlaysInEveryModeWithoutErrors) {
    for (const char* modo : {"Normal", "Dodge", "Rush", "Bullet", "Freestyle", "Heavy"}) {
        SCOPED_TRACE(modo);
        ProgramRun run;
        run.Write("script.jsonl", R"({"t": 1.0, "action": "touch_began", "x": 768, "y": 900})"
                                  "\n"
                                  R"({"t": 1.1, "action": "touch_ended", "x": 768, "y": 900})"
                                  "\n");
        ASSERT_EQ(run.Run({"--scene", "Gameplay", "--mode", modo, "--stage", "3", "--seed", "5",
                           "--max-seconds", "6", "--script", (run.dir() / "script.jsonl").string()}),
                  0)
            << run.output();
        auto cenas = Lines(run, "scene_loaded");
        ASSERT_FALSE(cenas.empty()) << run.journal();
        EXPECT_EQ(cenas.front()["scene"], "Gameplay");
        for (const auto& linha : Lines(run, "log")) {
            EXPECT_NE(linha["level"], "error") << linha.dump();
            EXPECT_NE(linha["level"], "exception") << linha.dump();
        }
    }
}

}  // namespace
