#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"

namespace {

using Json = nlohmann::json;

std::vector<Json> Linhas(const ProgramRun& run) {
    std::vector<Json> out;
    for (const auto& l : run.journalLines())
        out.push_back(Json::parse(l));
    return out;
}

// The frame of the first journal line of that kind (and analytics event name).
long Quadro(const ProgramRun& run, const std::string& kind, const std::string& nome = {}) {
    for (const auto& j : Linhas(run)) {
        if (j["kind"] != kind) continue;
        if (!nome.empty() && j.value("name", j.value("scene", std::string())) != nome) continue;
        return j.value("frame", -1L);
    }
    return -1;
}

int Conta(const ProgramRun& run, const std::string& kind, const std::string& nome) {
    int n = 0;
    for (const auto& j : Linhas(run))
        if (j["kind"] == kind && j.value("name", j.value("scene", std::string())) == nome) ++n;
    return n;
}

void Roda(ProgramRun& run, const std::string& script, const char* segundos, const char* save = nullptr) {
    if (save) run.Write("data/brimvale.es3", save);
    run.Write("script.jsonl", script);
    ASSERT_EQ(run.Run({"--scene", "Menu", "--script", (run.dir() / "script.jsonl").string(), "--max-seconds",
                       segundos}),
              0)
        << run.output();
}

TEST(TutorialTest, ANewSaveBeginsTheTutorialAndTwoTapsAndPlayLoadTheIntroRun) {
    ProgramRun run;
    Roda(run,
         R"({"t": 1.0, "action": "tap", "path": "Menu/Tutorial/Overlay/Col"})"
         "\n"
         R"({"t": 2.0, "action": "tap", "path": "Menu/Tutorial/Overlay/Col"})"
         "\n"
         R"({"t": 3.0, "action": "tap", "path": "Menu/Tutorial/Pai/Jogar"})"
         "\n",
         "6");
    const long menu = Quadro(run, "scene_loaded", "Menu");
    ASSERT_GE(menu, 0) << run.journal();
    // The scene's objects start in its first frame; the tutorial's routine runs one frame later.
    const long inicio = Quadro(run, "analytics.log_event", "tutorial_begin");
    EXPECT_GT(inicio, menu) << run.journal();
    EXPECT_LE(inicio, menu + 2) << run.journal();
    EXPECT_EQ(Conta(run, "analytics.log_event", "tutorial_begin"), 1);
    EXPECT_GE(Quadro(run, "scene_loaded", "Gameplay"), 0) << run.journal();
    EXPECT_EQ(run.journal().find("could not tap"), std::string::npos) << run.journal();
}

constexpr const char* kJogador = R"({"tutorial": {"__type": "int", "value": 100}})";

TEST(TutorialTest, SwipingToTheMissionsAndTappingTheShopLogTheirScreens) {
    ProgramRun run;
    // The default window is 1080 x 1920 points: a swipe across the middle, right to left. The missions screen
    // opens the new mission's dialog over the bar: its two pages are read and closed before the shop's tab.
    Roda(run,
         R"({"t": 1.0, "action": "drag", "x": 900, "y": 1000, "to_x": 200, "to_y": 1000, "duration": 0.3})"
         "\n"
         R"({"t": 2.5, "action": "tap", "path": "Menu/Prompt/Container/Tela/Missao/Pagina1/Seguir"})"
         "\n"
         R"({"t": 3.5, "action": "tap", "path": "Menu/Prompt/Container/Tela/Missao/Pagina2/Fechar"})"
         "\n"
         R"({"t": 5.0, "action": "tap", "path": "Menu/BarraMenu/Faixa/Botoes/Botao5"})"
         "\n",
         "7", kJogador);
    EXPECT_EQ(run.journal().find("no widget to tap"), std::string::npos) << run.journal();
    EXPECT_EQ(Conta(run, "analytics.log_event", "mission_show"), 1) << run.journal();
    EXPECT_EQ(Conta(run, "analytics.log_event", "shop_show"), 1) << run.journal();
}

TEST(TutorialTest, TheSkipButtonSavesTheFinishedStepReloadsTheMenuAndCompletesTheTutorial) {
    ProgramRun run;
    Roda(run,
         R"({"t": 1.0, "action": "tap", "path": "Menu/Tutorial/Botoes/Pular"})"
         "\n",
         "4");
    EXPECT_EQ(Conta(run, "scene_loaded", "Menu"), 2) << run.journal();
    EXPECT_EQ(Conta(run, "analytics.log_event", "tutorial_complete"), 1) << run.journal();
    const Json save = Json::parse(run.Read("data/brimvale.es3"));
    EXPECT_EQ(save["tutorial"]["value"], 50);
    EXPECT_EQ(save["carroAtual"]["value"], 1);
    EXPECT_EQ(save["histCarro1"]["value"], 1);
    EXPECT_EQ(save["nivelDrone1"]["value"], 1);
}

// The bot, from a player back from the intro run: the garage, the race tab and Play, then the map, the drones
// and the chest bring the three training runs; the finished tutorial's shop step follows.
TEST(TutorialTest, TheBotFollowsTheTutorialThroughTheThreeTrainingRuns) {
    ProgramRun run;
    run.Write("data/brimvale.es3", R"({"tutorial": {"__type": "int", "value": 10}})");
    ASSERT_EQ(run.Run({"--scene", "Menu", "--autoplay", "--seed", "7", "--max-seconds", "150"}), 0)
        << run.output();
    EXPECT_GE(Conta(run, "scene_loaded", "Gameplay"), 3) << run.journal();
    const Json save = Json::parse(run.Read("data/brimvale.es3"));
    EXPECT_GE(save["tutorial"]["value"].get<int>(), 50) << run.journal();
    std::vector<std::string> tocados;
    for (const auto& j : Linhas(run))
        if (j["kind"] == "autoplay" && j.value("event", "") == "tutorial_tap") tocados.push_back(j["path"]);
    const std::vector<std::string> guiados = {
        "Menu/Tutorial/Overlay/Col", "Menu/Tutorial/Pai/Botao1",   "Menu/Tutorial/Pai/BotaoUpgradeLateral",
        "Menu/Tutorial/Pai/Botao3",  "Menu/Tutorial/Pai/Jogar",    "Menu/Tutorial/Pai/Mapa",
        "Menu/Tutorial/Pai/Botao2",  "Menu/Tutorial/Pai/BotaoBau", "Menu/TelaDrones/Bau/Toque",
        "Menu/TelaDrones/Bau/Toque"};
    ASSERT_GE(tocados.size(), guiados.size()) << run.journal();
    EXPECT_EQ(std::vector<std::string>(tocados.begin(), tocados.begin() + long(guiados.size())), guiados);
    EXPECT_EQ(run.journal().find("tutorial_stuck"), std::string::npos);
}

// The tutorial's characters step: the bot picks a picture and closes the chooser, which saves the next step
// with a nickname, and the tutorial's Play follows.
TEST(TutorialTest, TheBotPicksACharacterAndClosesTheChooserAndTheTutorialGoesOn) {
    ProgramRun run;
    run.Write("data/brimvale.es3",
              R"({"tutorial": {"__type": "int", "value": 51}, "qtdJogadas": {"__type": "int", "value": 4}})");
    ASSERT_EQ(run.Run({"--scene", "Menu", "--autoplay", "--seed", "7", "--max-seconds", "40"}), 0)
        << run.output();
    int escolhas = 0;
    for (const auto& j : Linhas(run))
        if (j["kind"] == "autoplay" && j.value("event", "") == "character") ++escolhas;
    EXPECT_EQ(escolhas, 1) << run.journal();
    const Json save = Json::parse(run.Read("data/brimvale.es3"));
    EXPECT_GE(save["tutorial"]["value"].get<int>(), 60) << run.journal();
    EXPECT_EQ(save["personagem"]["value"], 7);
    EXPECT_FALSE(save["nome"]["value"].get<std::string>().empty());
    EXPECT_EQ(run.journal().find("tutorial_stuck"), std::string::npos);
}

}  // namespace
