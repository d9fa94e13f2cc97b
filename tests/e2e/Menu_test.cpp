/*
 * Drives the Menu scene with timed taps and back keys and checks fuel spending, the quit question
 * and a stacked dialog. Whether a dialog is open is not read directly: a later tap on its close
 * button either lands or is reported in the journal as failed. Each dialog test therefore uses two
 * runs that differ in one step, so that the outcome can be put down to that step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"

namespace {

using Json = nlohmann::json;

// A player past the tutorial, so that the fuel counts and the back key works.
constexpr const char* kSave = R"({
  "tutorial": {"__type": "int", "value": 100},
  "ouro": {"__type": "int", "value": 250},
  "gemas": {"__type": "int", "value": 12},
  "droneCells": {"__type": "int", "value": 30},
  "gasolina": {"__type": "int", "value": 7}
})";

struct Linha {
    double t;
    Json j;
};

std::vector<Linha> Linhas(const ProgramRun& run) {
    std::vector<Linha> out;
    for (const auto& l : run.journalLines()) {
        auto j = Json::parse(l);
        // A line without a time counts as 0.0.
        out.push_back({j.value("t", 0.0), j});
    }
    return out;
}

// Runs the menu scene with a script of {"t", "action", "path"} lines.
void RodaMenu(ProgramRun& run, const std::string& script, const char* segundos = "5") {
    run.Write("data/brimvale.es3", kSave);
    run.Write("script.jsonl", script);
    ASSERT_EQ(run.Run({"--scene", "Menu", "--script", (run.dir() / "script.jsonl").string(), "--max-seconds",
                       segundos}),
              0)
        << run.output();
}

// Relies on the journal putting a path in single quotes only when its tap failed. Both quotes are
// part of the search, so a longer path that merely contains this one does not match.
bool ToqueFalhou(const ProgramRun& run, const std::string& path) {
    return run.journal().find("'" + path + "'") != std::string::npos;
}

TEST(MenuTest, SpendingFuelStartsTheRunOneAndAHalfSecondsLater) {
    ProgramRun run;
    RodaMenu(run, R"({"t": 1.0, "action": "tap", "path": "Menu/Paginas/Telas/Corrida/Conteudo/Jogar"})"
                  "\n");
    // Stays at -1 when Gameplay never loads, which fails the check below.
    double carregou = -1;
    for (const auto& l : Linhas(run))
        if (l.j["kind"] == "scene_loaded" && l.j["scene"] == "Gameplay") carregou = l.t;
    EXPECT_NEAR(carregou, 2.5, 0.05) << run.journal();  // tapped at 1.0 s
    int tentativas = 0;
    for (const auto& l : Linhas(run))
        if (l.j["kind"] == "analytics.log_event" && l.j["name"] == "battle_attempt") ++tentativas;
    EXPECT_EQ(tentativas, 1) << run.journal();
    const Json save = Json::parse(run.Read("data/brimvale.es3"));
    // The 7 units in kSave less the one this run costs.
    EXPECT_EQ(save["gasolina"]["value"], 6);
    // kSave has no such key, so finding it shows that the program wrote it.
    EXPECT_TRUE(save.contains("tempoGasolina"));
}

TEST(MenuTest, TheBackKeyOpensTheQuitQuestionWhenNothingElseIsOpen) {
    const std::string fechar = "Menu/Prompt/Container/Topo/Fechar";
    {
        // The control run: with no back key pressed, the close button must be out of reach,
        // otherwise the second run would prove nothing.
        ProgramRun run;
        RodaMenu(run, R"({"t": 1.0, "action": "tap", "path": ")" + fechar + "\"}\n", "2");
        EXPECT_TRUE(ToqueFalhou(run, fechar)) << run.journal();  // no frame open: nothing to close
    }
    ProgramRun run;
    RodaMenu(run,
             R"({"t": 1.0, "action": "back"})"
             "\n"
             R"({"t": 2.0, "action": "tap", "path": ")" +
                 fechar + "\"}\n",
             "3");
    // The back key at 1.0 s opened the frame, so the tap at 2.0 s found its close button.
    EXPECT_FALSE(ToqueFalhou(run, fechar)) << run.journal();
}

TEST(MenuTest, ADialogOpenedByNameStacksAndTheBackKeyClosesIt) {
    const std::string fechar = "Menu/PromptUI/Holder/Prompt-Creditos(Clone)/Painel/Fechar";
    {
        // Shows that the button opens the dialog and that the close path is right. Without this,
        // the failed tap expected in the second run could come from a mistyped path.
        ProgramRun run;
        RodaMenu(run,
                 R"({"t": 1.0, "action": "tap", "path": "Menu/Paginas/Telas/Corrida/Conteudo/Creditos"})"
                 "\n"
                 R"({"t": 2.0, "action": "tap", "path": ")" +
                     fechar + "\"}\n",
                 "3");
        EXPECT_FALSE(ToqueFalhou(run, fechar)) << run.journal();
        EXPECT_FALSE(ToqueFalhou(run, "Menu/Paginas/Telas/Corrida/Conteudo/Creditos")) << run.journal();
    }
    ProgramRun run;
    RodaMenu(run,
             R"({"t": 1.0, "action": "tap", "path": "Menu/Paginas/Telas/Corrida/Conteudo/Creditos"})"
             "\n"
             R"({"t": 2.0, "action": "back"})"
             "\n"
             R"({"t": 3.0, "action": "tap", "path": ")" +
                 fechar + "\"}\n",
             "4");
    // The dialog was open from 1.0 s and the back key closed it at 2.0 s, so at 3.0 s there is
    // nothing left to tap.
    EXPECT_TRUE(ToqueFalhou(run, fechar)) << run.journal();
}

}  // namespace
