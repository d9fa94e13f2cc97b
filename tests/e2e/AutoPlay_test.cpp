#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "ProgramRun.h"

using Json = nlohmann::ordered_json;

namespace {

// The bot's own lines of the journal, in order: "first_touch", "stage_complete", "car_down", ...
std::vector<std::string> BotEvents(const ProgramRun& run) {
    std::vector<std::string> out;
    for (const auto& line : run.journalLines()) {
        Json json = Json::parse(line, nullptr, false);
        if (json.is_object() && json["kind"] == "autoplay") out.push_back(json.value("event", ""));
    }
    return out;
}

const std::vector<std::string> kPlayedToTheEnd{"first_touch", "stage_complete", "results", "quit"};
// The intro run ends on its last instruction, which gives way to the results.
const std::vector<std::string> kIntroPlayed{"first_touch", "stage_complete", "results", "quit"};

// A fresh folder plays the intro run: the bot touches, drives it to its end, waits through the results and
// closes the program once the menu is loaded.
TEST(AutoPlayProgramTest, TheIntroRunIsPlayedToItsEndTheSameWayEachTime) {
    const std::vector<std::string> args{"--scene", "Gameplay",      "--autoplay", "--seed",
                                        "7",       "--max-seconds", "400"};
    ProgramRun first;
    ASSERT_EQ(first.Run(args), 0) << first.output();
    EXPECT_EQ(BotEvents(first), kIntroPlayed) << first.journal();
    // The intro's end moves the tutorial on and leaves its XP for the menu.
    Json save = Json::parse(first.Read("data/brimvale.es3"), nullptr, false);
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["tutorial"]["value"], 10) << save.dump();
    EXPECT_EQ(save["xpColetado"]["value"], 110000) << save.dump();
    for (const auto& line : first.journalLines()) {
        Json json = Json::parse(line, nullptr, false);
        if (json.is_object() && json["kind"] == "log") {
            EXPECT_NE(json["level"], "exception") << line;
        }
    }

    ProgramRun second;
    ASSERT_EQ(second.Run(args), 0) << second.output();
    EXPECT_EQ(second.journal(), first.journal());
}

// A player past the intro: stage 1 is cleared, and the clear is in the save.
TEST(AutoPlayProgramTest, StageOneIsClearedAndTheSaveMovesOnToStageTwo) {
    ProgramRun run;
    run.Write("data/brimvale.es3", R"({"tutorial": {"__type": "int", "value": 100}})");
    ASSERT_EQ(run.Run({"--scene", "Gameplay", "--mode", "Normal", "--stage", "1", "--autoplay", "--seed", "7",
                       "--max-seconds", "400"}),
              0)
        << run.output();
    EXPECT_EQ(BotEvents(run), kPlayedToTheEnd) << run.journal();
    Json save = Json::parse(run.Read("data/brimvale.es3"), nullptr, false);
    ASSERT_TRUE(save.is_object()) << run.Read("data/brimvale.es3");
    EXPECT_EQ(save["passouFase"]["value"], 1) << save.dump();
    EXPECT_EQ(save["faseAtual"]["value"], 2) << save.dump();
}

// On the last stage with the first car the bot goes down. With 5 gems it pays the first revive (4 gems at the
// last stage) and lets the second death's countdown run out; the results are saved and the menu loads.
TEST(AutoPlayProgramTest, TheBotRevivesWhileItHoldsThePriceThenWaitsThroughTheResultsToTheMenu) {
    ProgramRun run;
    run.Write("data/brimvale.es3", R"({"tutorial": {"__type": "int", "value": 100},
                                       "gemas": {"__type": "int", "value": 5}})");
    ASSERT_EQ(run.Run({"--scene", "Gameplay", "--mode", "Normal", "--stage", "30", "--autoplay", "--seed",
                       "7", "--max-seconds", "600"}),
              0)
        << run.output();
    const std::vector<std::string> expected{"first_touch", "car_down", "revive", "car_back",
                                            "car_down",    "results",  "quit"};
    EXPECT_EQ(BotEvents(run), expected) << run.journal();
    std::vector<std::string> analytics, scenes;
    for (const auto& line : run.journalLines()) {
        Json json = Json::parse(line, nullptr, false);
        if (!json.is_object()) continue;
        if (json["kind"] == "analytics.log_event") analytics.push_back(json.value("name", ""));
        if (json["kind"] == "scene_loaded") scenes.push_back(json.value("scene", ""));
    }
    auto count = [&](const std::string& name) {
        return std::count(analytics.begin(), analytics.end(), name);
    };
    EXPECT_EQ(count("continue_show"), 2) << run.journal();
    EXPECT_EQ(count("continue_accept"), 1);
    EXPECT_EQ(count("battle_lose"), 1);
    EXPECT_EQ(scenes.back(), "Menu");
    Json save = Json::parse(run.Read("data/brimvale.es3"), nullptr, false);
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["qtdJogadas"]["value"], 1) << save.dump();
    EXPECT_TRUE(save.contains("xpColetado")) << save.dump();
    EXPECT_GT(save["varskTotalGrande"]["value"].get<double>(), 0.0);
}

// Started in the menu, the bot plays run after run: Play, stage 1 cleared, the stage-clear prize and the
// level-up reward collected (the player stands 1,000 XP below level 1), the prompts closed, Play again.
TEST(AutoPlayProgramTest, StartedInTheMenuTheBotSettlesEachRunAndPlaysAgain) {
    ProgramRun run;
    run.Write("data/brimvale.es3", R"({"tutorial": {"__type": "int", "value": 100},
                                       "xp": {"__type": "int", "value": 24000}})");
    ASSERT_EQ(run.Run({"--autoplay", "--seed", "7", "--max-seconds", "240"}), 0) << run.output();
    const auto events = BotEvents(run);
    auto at = [&](const std::string& e, size_t from = 0) {
        return std::find(events.begin() + static_cast<std::ptrdiff_t>(std::min(from, events.size())),
                         events.end(), e) -
               events.begin();
    };
    const size_t play = at("play");
    const size_t cleared = at("stage_complete", play);
    const size_t prize = at("collect_stage", cleared);
    const size_t level = at("collect_level", prize);
    const size_t closed = at("close_prompt", level);
    const size_t again = at("play", closed);
    ASSERT_LT(again, events.size()) << run.journal();
    EXPECT_LT(play, cleared);
    EXPECT_EQ(std::count(events.begin(), events.end(), "quit"), 0);
    std::vector<std::string> scenes;
    int attempts = 0;
    for (const auto& line : run.journalLines()) {
        Json json = Json::parse(line, nullptr, false);
        if (!json.is_object()) continue;
        if (json["kind"] == "scene_loaded") scenes.push_back(json.value("scene", ""));
        if (json["kind"] == "analytics.log_event" && json["name"] == "battle_attempt") ++attempts;
        if (json["kind"] == "log") {
            EXPECT_NE(json["level"], "exception") << line;
        }
    }
    EXPECT_GE(attempts, 2);
    EXPECT_GE(std::count(scenes.begin(), scenes.end(), "Gameplay"), 2) << run.journal();
    Json save = Json::parse(run.Read("data/brimvale.es3"), nullptr, false);
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["nivel"]["value"], 1) << save.dump();
    EXPECT_GE(save["faseAtual"]["value"].get<int>(), 2);
}

// Between runs the bot shops on the cars tab: its gang's car with gems once it is for sale (it becomes the
// car in use), then the cheapest gold upgrades of that car while the gold lasts; then it plays.
TEST(AutoPlayProgramTest, BetweenRunsTheBotBuysItsGangsCarThenUpgradesItAndPlays) {
    ProgramRun run;
    run.Write("data/brimvale.es3", R"({"tutorial": {"__type": "int", "value": 100},
                                       "faseAtual": {"__type": "int", "value": 4},
                                       "ouro": {"__type": "int", "value": 300},
                                       "gemas": {"__type": "int", "value": 200},
                                       "gasolina": {"__type": "int", "value": 7}})");
    ASSERT_EQ(run.Run({"--scene", "Menu", "--autoplay", "--seed", "7", "--max-seconds", "30"}), 0)
        << run.output();
    const auto events = BotEvents(run);
    const auto at = [&](const std::string& e) {
        return std::find(events.begin(), events.end(), e) - events.begin();
    };
    const auto bought = at("buy_car");
    ASSERT_LT(bought, std::ssize(events)) << run.journal();
    EXPECT_LT(at("garage"), bought);
    EXPECT_LT(bought, at("upgrade"));
    EXPECT_LT(at("upgrade"), at("play")) << run.journal();
    EXPECT_EQ(std::count(events.begin(), events.end(), "garage_stuck"), 0);
    std::vector<Json> upgrades;
    for (const auto& line : run.journalLines()) {
        Json json = Json::parse(line, nullptr, false);
        if (json.is_object() && json["kind"] == "analytics.log_event" && json["name"] == "car_upgrade")
            upgrades.push_back(json["parameters"]);
    }
    ASSERT_FALSE(upgrades.empty());
    for (const auto& p : upgrades)
        EXPECT_EQ(p["car"], "Hornet");
    Json save = Json::parse(run.Read("data/brimvale.es3"), nullptr, false);
    EXPECT_EQ(save["carroEmUso"]["value"], 2);
    EXPECT_EQ(save["gemas"]["value"].get<int>(), 50);
    EXPECT_LT(save["ouro"]["value"].get<int>(), 300);
    // The wallet as the bot journals it: from the save it started with, every change, to the one it ended
    // with.
    std::vector<std::pair<int, int>> wallet;
    for (const auto& line : run.journalLines()) {
        Json json = Json::parse(line, nullptr, false);
        if (json.is_object() && json["kind"] == "wallet")
            wallet.emplace_back(json["gold"].get<int>(), json["gems"].get<int>());
    }
    ASSERT_GE(wallet.size(), 3u) << run.journal();
    EXPECT_EQ(wallet.front(), std::make_pair(300, 200));
    EXPECT_EQ(wallet.back(),
              std::make_pair(save["ouro"]["value"].get<int>(), save["gemas"]["value"].get<int>()));
    EXPECT_TRUE(std::adjacent_find(wallet.begin(), wallet.end()) == wallet.end())
        << "a line without a change";
}

}  // namespace
