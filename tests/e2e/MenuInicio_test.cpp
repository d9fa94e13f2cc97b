/*
 * Runs the whole program on the Menu scene with a prepared save and scripted taps, then judges it
 * by what it leaves behind. Both tests go through Roda, which must put the save and script in the
 * run's folder before the launch. Afterwards the journal tells which events and scene loads
 * happened, and the files under data tell what was kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"

namespace {

using Json = nlohmann::json;

// The kind is checked first so that the name is looked up only on analytics lines: indexing a
// const Json by a key it lacks is undefined.
int Eventos(const ProgramRun& run, const std::string& nome) {
    int n = 0;
    for (const auto& l : run.journalLines()) {
        const auto j = Json::parse(l);
        if (j["kind"] == "analytics.log_event" && j["name"] == nome) ++n;
    }
    return n;
}

int Carregamentos(const ProgramRun& run, const std::string& cena) {
    int n = 0;
    for (const auto& l : run.journalLines()) {
        const auto j = Json::parse(l);
        if (j["kind"] == "scene_loaded" && j["scene"] == cena) ++n;
    }
    return n;
}

// A failed ASSERT leaves only this helper, so the calling test still goes on to its own checks.
void Roda(ProgramRun& run, const std::string& save, const std::string& script, const char* segundos) {
    run.Write("data/brimvale.es3", save);
    run.Write("script.jsonl", script);
    ASSERT_EQ(run.Run({"--scene", "Menu", "--script", (run.dir() / "script.jsonl").string(), "--max-seconds",
                       segundos}),
              0)
        << run.output();
}

// On stage 3 with the second rival of that stage beaten: the map button opens the map and the rival's
// collect button pays its gold and writes it collected.
TEST(MenuInicioTest, TheMapOpensFromItsButtonAndARivalCollectIsSaved) {
    // Entry 9 is the one the tap on Fase3/Rival2 collects, which fits four entries a stage: 2 x 4
    // + 1. It goes in as 1, beaten, and must come back as 2, collected.
    std::vector<int> rivais(120, 0);
    rivais[9] = 1;
    const std::string save = R"({
  "tutorial": {"__type": "int", "value": 100},
  "faseAtual": {"__type": "int", "value": 3},
  "ouro": {"__type": "int", "value": 250},
  "gasolina": {"__type": "int", "value": 7},
  "rivaisMortos": {"__type": "List<int>", "value": )" +
                             Json(rivais).dump() + "}\n}";
    ProgramRun run;
    Roda(
        run, save,
        R"({"t": 1.0, "action": "tap", "path": "Menu/Paginas/Telas/Corrida/Conteudo/Mapa"})"
        "\n"
        R"({"t": 4.0, "action": "tap", "path": "Menu/PromptUI/Holder/Prompt-Mapa(Clone)/Container/Vista/Estrada/Fase3/Rival2/Coleta/Botao"})"
        "\n",
        "6");
    EXPECT_EQ(Eventos(run, "boss_screen_show"), 1) << run.journal();
    const Json salvo = Json::parse(run.Read("data/brimvale.es3"));
    ASSERT_EQ(salvo["rivaisMortos"]["value"].size(), 120u);
    EXPECT_EQ(salvo["rivaisMortos"]["value"][9], 2) << run.journal();
    // Only a rise above the starting 250 is required, so the test does not depend on the size of
    // the prize.
    EXPECT_GT(salvo["ouro"]["value"].get<int>(), 250);
}

// The settings panel's language page: a confirmed language is saved and the menu reloads in it.
TEST(MenuInicioTest, AConfirmedLanguageIsSavedAndReloadsTheMenu) {
    const std::string painel = "Menu/Prompt/Container/Tela/Configuracoes/";
    ProgramRun run;
    Roda(run, R"({"tutorial": {"__type": "int", "value": 100}})",
         R"({"t": 1.0, "action": "tap", "path": "Menu/Paginas/Telas/Corrida/Conteudo/Config/Configuracoes"})"
         "\n"
         R"({"t": 2.0, "action": "tap", "path": ")" +
             painel +
             R"(Tela1/Idioma"})"
             "\n"
             R"({"t": 3.0, "action": "tap", "path": ")" +
             painel +
             R"(Tela2/botaoFrances/Botao"})"
             "\n"
             R"({"t": 3.5, "action": "tap", "path": ")" +
             painel +
             R"(Tela2/Confirmar"})"
             "\n",
         "5");
    // The language is read from prefs.json, not from the save that holds the player's progress.
    const Json prefs = Json::parse(run.Read("data/prefs.json"));
    EXPECT_EQ(prefs["lingua"]["value"], "French") << run.journal();
    // One load is the launch itself, the second follows the confirm.
    EXPECT_EQ(Carregamentos(run, "Menu"), 2) << run.journal();
}

}  // namespace
