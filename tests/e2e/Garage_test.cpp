#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"

namespace {

using Json = nlohmann::json;

// A player past the tutorial in the first gang: car 1 (given by the garage's first start), 100 gold, enough
// gems for the next gang's car at its early price.
constexpr const char* kSave = R"({
  "tutorial": {"__type": "int", "value": 100},
  "faseAtual": {"__type": "int", "value": 1},
  "ouro": {"__type": "int", "value": 100},
  "gemas": {"__type": "int", "value": 500},
  "gasolina": {"__type": "int", "value": 7}
})";

constexpr const char* kGaragem = "Menu/Paginas/Telas/Carros/Conteudo/Garagem/";
constexpr const char* kFechar = "Menu/Prompt/Container/Topo/Fechar";

std::string Toque(double t, const std::string& path) {
    return Json{{"t", t}, {"action", "tap"}, {"path", path}}.dump() + "\n";
}

std::vector<Json> Eventos(const ProgramRun& run, const std::string& nome) {
    std::vector<Json> out;
    for (const auto& l : run.journalLines()) {
        auto j = Json::parse(l);
        if (j["kind"] == "analytics.log_event" && j["name"] == nome) out.push_back(j);
    }
    return out;
}

bool ToqueFalhou(const ProgramRun& run, const std::string& path) {
    return run.journal().find("'" + path + "'") != std::string::npos;
}

void Roda(ProgramRun& run, const std::string& script) {
    run.Write("script.jsonl", script);
    ASSERT_EQ(
        run.Run({"--scene", "Menu", "--script", (run.dir() / "script.jsonl").string(), "--max-seconds", "9"}),
        0)
        << run.output();
}

// The cars tab, the side weapon bought with gold, the main weapon short of gold (the dialog opens and is
// closed); in a second session on that save, the next gang's car bought with gems.
TEST(GarageTest, UpgradesAndACarAreBoughtThroughTheScreensButtons) {
    ProgramRun run;
    run.Write("data/brimvale.es3", kSave);
    const std::string g = kGaragem;
    const std::string aba = Toque(1.0, "Menu/BarraMenu/Faixa/Botoes/Botao1");
    Roda(run, aba + Toque(3.0, g + "Upgrades/Lateral/BotaoUpgradeLateral") +
                  Toque(4.0, g + "Upgrades/Arma/BotaoUpgradeArma") +
                  // Under the open dialog the garage takes no finger.
                  Toque(4.5, g + "Upgrades/Armadura/BotaoUpgradeArmadura") + Toque(5.0, kFechar) +
                  Toque(6.0, g + "Upgrades/Armadura/BotaoUpgradeArmadura"));
    const auto upgrades = Eventos(run, "car_upgrade");
    ASSERT_EQ(upgrades.size(), 1u) << run.journal();  // the armour's 140 is short too
    const Json& p = upgrades[0]["parameters"];
    EXPECT_EQ(p["car"], "Rustler");
    EXPECT_EQ(p["upgrade_type"], "side_weapon");
    EXPECT_EQ(p["upgrade_level"], 1);
    EXPECT_TRUE(ToqueFalhou(run, g + "Upgrades/Armadura/BotaoUpgradeArmadura")) << run.journal();
    EXPECT_FALSE(ToqueFalhou(run, kFechar)) << run.journal();
    Json save = Json::parse(run.Read("data/brimvale.es3"));
    EXPECT_EQ(save["ouro"]["value"], 40);  // 100 less the side weapon's 60
    EXPECT_EQ(save["lateralAtual"]["value"], 1);
    EXPECT_EQ(save["histLateral1"]["value"], 1);

    Roda(run, aba + Toque(3.0, g + "Setas/SetaDir") + Toque(5.0, g + "Compra/BotaoCompraCarro"));
    EXPECT_TRUE(Eventos(run, "car_upgrade").empty());
    const auto compras = Eventos(run, "car_unlock");
    ASSERT_EQ(compras.size(), 1u) << run.journal();
    EXPECT_EQ(compras[0]["parameters"]["car"], "Hornet");
    save = Json::parse(run.Read("data/brimvale.es3"));
    EXPECT_EQ(save["gemas"]["value"], 50);  // 500 less 3 x 150, the next gang's early price
    EXPECT_EQ(save["carroEmUso"]["value"], 2);
    EXPECT_EQ(save["histCarro2"]["value"], 1);
    // The run's keys are the new car's; the first car keeps its own.
    EXPECT_EQ(save["lateralAtual"]["value"], 0);
    EXPECT_EQ(save["armaAtual"]["value"], 1);
    EXPECT_EQ(save["histLateral1"]["value"], 1);
}

// Launched straight into the menu on a fresh folder, the program makes its new save as the boot scene would,
// and the garage's first start gives the first car the colour the run paints it with.
TEST(GarageTest, AMenuLaunchedAloneMakesANewSaveWithTheFirstCarInOneColour) {
    ProgramRun run;
    ASSERT_EQ(run.Run({"--scene", "Menu", "--max-seconds", "2"}), 0) << run.output();
    const Json save = Json::parse(run.Read("data/brimvale.es3"));
    EXPECT_EQ(save["tutorial"]["value"], 0) << save.dump();
    EXPECT_EQ(save["carrosUsaveis"]["value"], true) << save.dump();
    EXPECT_EQ(save["histCor1"]["value"], save["corAtual"]["value"]) << save.dump();
}

}  // namespace
