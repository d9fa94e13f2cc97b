/*
 * Plays the menu scene from a prepared save, by scripted taps or by the bot, and checks drone
 * chests and power-up purchases in the save left behind. The scripted tests go through RodaMenu,
 * which writes kSave and the script, runs the program and returns the resulting save; they then
 * ask ToqueFalhou whether a tap missed. The bot's test writes its own save and also counts
 * purchases in the journal.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"

namespace {

using Json = nlohmann::json;

// A player past the tutorial with one drone chest's cells and some gold.
constexpr const char* kSave = R"({
  "tutorial": {"__type": "int", "value": 100},
  "ouro": {"__type": "int", "value": 250},
  "gemas": {"__type": "int", "value": 12},
  "droneCells": {"__type": "int", "value": 50},
  "nivelTiro": {"__type": "int", "value": 1},
  "faseAtual": {"__type": "int", "value": 4},
  "gasolina": {"__type": "int", "value": 7}
})";

// Uses EXPECT because ASSERT needs a function returning void. After a failed run it therefore
// still goes on to read and parse the save.
Json RodaMenu(ProgramRun& run, const std::string& script, const char* segundos) {
    run.Write("data/brimvale.es3", kSave);
    run.Write("script.jsonl", script);
    EXPECT_EQ(run.Run({"--scene", "Menu", "--script", (run.dir() / "script.jsonl").string(), "--max-seconds",
                       segundos}),
              0)
        << run.output();
    return Json::parse(run.Read("data/brimvale.es3"));
}

// Takes the path in single quotes, anywhere in the journal, as the sign of a missed tap. The
// quotes keep a path from matching inside a longer one.
bool ToqueFalhou(const ProgramRun& run, const std::string& path) {
    return run.journal().find("'" + path + "'") != std::string::npos;
}

TEST(DronesPowerUpsTest, TheDroneChestSpendsFiftyCellsOnTheFirstDrone) {
    const std::string botao = "Menu/Paginas/Telas/Drones/Conteudo/Drones/BotaoBau";
    const std::string bau = "Menu/TelaDrones/Bau/Toque";
    ProgramRun run;
    const Json save = RodaMenu(run,
                               R"({"t": 1.0, "action": "tap", "path": "Menu/BarraMenu/Faixa/Botoes/Botao2"})"
                               "\n"
                               R"({"t": 2.0, "action": "tap", "path": ")" +
                                   botao + "\"}\n" + R"({"t": 3.5, "action": "tap", "path": ")" + bau +
                                   "\"}\n" + R"({"t": 4.5, "action": "tap", "path": ")" + bau + "\"}\n",
                               "6");
    EXPECT_FALSE(ToqueFalhou(run, botao)) << run.journal();
    EXPECT_FALSE(ToqueFalhou(run, bau)) << run.journal();
    // kSave holds exactly the 50 cells of one chest, so 0 means it was paid for once. It has no
    // nivelDrone1, so the level 1 below comes from that chest.
    EXPECT_EQ(save["droneCells"]["value"], 0);
    EXPECT_EQ(save["nivelDrone1"]["value"], 1);
}

TEST(DronesPowerUpsTest, APowerUpBuyWritesItsLevelAndTheGoldLeft) {
    const std::string botao = "Menu/Paginas/Telas/Corrida/Conteudo/PowerUpsHost/PowerUps";
    const std::string tiro = "Menu/PromptUI/Holder/Prompt-Power-Ups(Clone)/Container/Tiro/Comprar";
    ProgramRun run;
    const Json save = RodaMenu(run,
                               R"({"t": 1.0, "action": "tap", "path": ")" + botao + "\"}\n" +
                                   R"({"t": 2.0, "action": "tap", "path": ")" + tiro + "\"}\n",
                               "3");
    EXPECT_FALSE(ToqueFalhou(run, tiro)) << run.journal();
    // kSave starts this level at 1 and the gold at 250, so one purchase gives level 2 and 250 -
    // 100 = 150.
    EXPECT_EQ(save["nivelTiro"]["value"], 2);
    EXPECT_EQ(save["ouro"]["value"], 150);  // the weapon's first level costs 100
}

// The bot between runs, with an empty tank so that it only shops: the chest from its 50 cells, then the
// cheapest power-up the gold pays for (the magnet's 80), once. Its car's gold tracks are full, so the garage
// (which the bot visits first) takes none of the gold.
TEST(DronesPowerUpsTest, TheBotOpensTheDroneChestAndBuysTheCheapestPowerUp) {
    ProgramRun run;
    run.Write("data/brimvale.es3", R"({
      "tutorial": {"__type": "int", "value": 100},
      "histCarro1": {"__type": "int", "value": 1},
      "histArma1": {"__type": "int", "value": 10},
      "histLateral1": {"__type": "int", "value": 10},
      "histArmadura1": {"__type": "int", "value": 10},
      "ouro": {"__type": "int", "value": 500},
      "droneCells": {"__type": "int", "value": 50},
      "faseAtual": {"__type": "int", "value": 4},
      "gasolina": {"__type": "int", "value": 0}
    })");
    ASSERT_EQ(run.Run({"--scene", "Menu", "--autoplay", "--max-seconds", "30"}), 0) << run.output();
    const Json save = Json::parse(run.Read("data/brimvale.es3"));
    EXPECT_EQ(save["droneCells"]["value"], 0) << run.journal();
    EXPECT_EQ(save["nivelDrone1"]["value"], 1) << run.journal();
    // The save above has no nivelMagneto, yet a single purchase leaves 2: a missing level counts
    // as 1.
    EXPECT_EQ(save["nivelMagneto"]["value"], 2) << run.journal();
    // 500 - 80 = 420, so nothing else in the run took gold.
    EXPECT_EQ(save["ouro"]["value"], 420) << run.journal();
    int compras = 0;
    for (const auto& l : run.journalLines()) {
        const Json j = Json::parse(l);
        // value() supplies a default for autoplay entries without an event, since [] on a const
        // object requires the key to exist.
        if (j["kind"] == "autoplay" && j.value("event", "") == "power_up") ++compras;
    }
    // The remaining 420 would still pay for another power-up, such as the weapon's first level at
    // 100, so a count of 1 shows that the bot stops by rule and not for lack of gold.
    EXPECT_EQ(compras, 1) << run.journal();
}

}  // namespace
