#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"

namespace {

using Json = nlohmann::json;

constexpr const char* kAba4 = "Menu/BarraMenu/Faixa/Botoes/Botao4";
constexpr const char* kTela = "Menu/Paginas/Telas/Missoes/Conteudo/";
// 2027-06-10T10:00:00Z in the save's ticks.
constexpr int64_t kAgora = 639'482'184'000'000'000;
constexpr int64_t kSegundo = 10'000'000;

std::string Toque(double t, const std::string& path) {
    return Json{{"t", t}, {"action", "tap"}, {"path", path}}.dump() + "\n";
}

std::string Data(int64_t ticks) {
    return R"({"__type": "DateTime", "value": {"ticks": )" + std::to_string(ticks) + "}}";
}

// A player past the tutorial at stage 3, with a finished first-run slot and a mission at stage 3 whose items
// are in.
std::string Save(const std::string& extra = {}) {
    return R"({
      "tutorial": {"__type": "int", "value": 100},
      "faseAtual": {"__type": "int", "value": 3},
      "ouro": {"__type": "int", "value": 100},
      "gemas": {"__type": "int", "value": 10},
      "gasolina": {"__type": "int", "value": 7},
      "achievsSorteados": {"__type": "List<int>", "value": [37, 5, 8]},
      "achievsRecolhidos": {"__type": "List<int>", "value": [1, 0, 0]},
      "achievsJogados": {"__type": "List<int>", "value": [37, 5, 8]},
      "missaoAtual": {"__type": "int", "value": 11},
      "missaoEtapaAtual": {"__type": "int", "value": 3},
      "missaoColetados": {"__type": "int", "value": 10},
      "tempoNovaMissao": )" +
           Data(kAgora + 86400 * kSegundo) + R"(,
      "tempoFimMissao": )" +
           Data(kAgora + 3600 * kSegundo) + extra + "}";
}

Json Roda(ProgramRun& run, const std::string& clock, const std::string& script, const char* segundos = "6") {
    run.Write("script.jsonl", script);
    EXPECT_EQ(run.Run({"--scene", "Menu", "--clock", clock, "--script", (run.dir() / "script.jsonl").string(),
                       "--max-seconds", segundos}),
              0)
        << run.output();
    return Json::parse(run.Read("data/brimvale.es3"));
}

TEST(AchievsMissionsTest, ANewPlayersPanelHoldsTheThreeFirstRunSlots) {
    ProgramRun run;
    run.Write("data/brimvale.es3", R"({"tutorial": {"__type": "int", "value": 0}})");
    const Json save = Roda(run, "2027-06-10T10:00:00Z", "", "3");
    EXPECT_EQ(save["achievsSorteados"]["value"], Json::array({37, 38, 39}));
    EXPECT_EQ(save["achievsRecolhidos"]["value"], Json::array({0, 0, 0}));
}

TEST(AchievsMissionsTest, CollectingAFinishedSlotPaysItsGoldAndWaitsTwoMinutes) {
    ProgramRun run;
    run.Write("data/brimvale.es3", Save());
    const Json save = Roda(run, "2027-06-10T10:00:00Z",
                           Toque(1.0, kAba4) + Toque(3.0, std::string(kTela) + "Achievs/Achiev1/Coletar"));
    EXPECT_EQ(save["ouro"]["value"], 100 + 200 + 200 * 3 / 2) << run.journal();
    EXPECT_EQ(save["achievsSorteados"]["value"][0], 0);
    // Two minutes from the tap, 3 s into the run.
    const int64_t fim = save["tempoNovoAchiev1"]["value"]["ticks"];
    EXPECT_NEAR(double(fim - kAgora) / kSegundo, 123.0, 1.0);
}

TEST(AchievsMissionsTest, CollectingAMissionStageMovesItOn) {
    ProgramRun run;
    run.Write("data/brimvale.es3", Save());
    const Json save = Roda(run, "2027-06-10T10:00:00Z",
                           Toque(1.0, kAba4) + Toque(3.0, std::string(kTela) + "Missao/Bloco/Coletar"));
    EXPECT_EQ(save["missaoEtapaAtual"]["value"], 4) << run.journal();
    EXPECT_EQ(save["missaoColetados"]["value"], 0);
    EXPECT_EQ(save["ouro"]["value"], 100 + 80 + 80 * 3 / 2);
}

TEST(AchievsMissionsTest, MissionsStartInTheirCalendarWindows) {
    struct Caso {
        const char* clock;
        int missao;
    };
    for (const Caso c : {Caso{"2027-03-01T09:00:00Z", 2}, Caso{"2027-03-03T09:00:00Z", 9},
                         Caso{"2027-03-05T09:00:00Z", 3}}) {
        ProgramRun run;
        run.Write("data/brimvale.es3", R"({"tutorial": {"__type": "int", "value": 100}})");
        const Json save = Roda(run, c.clock, "", "3");
        EXPECT_EQ(save["missaoAtual"]["value"], c.missao) << c.clock;
        EXPECT_EQ(save["missaoEtapaAtual"]["value"], 1) << c.clock;
    }
}

// An achievement finished in an event run is collected in the menu that follows it: the player plays the
// day's Rush event from its screen and the bot drives; the 60 s survival slot completes on the way and saves
// itself; the player leaves the run from its quit dialog; back in the menu the bot closes the event screen
// and collects the slot. The slot is emptied and waits an hour, as after a stage run.
TEST(AchievsMissionsTest, ASlotFinishedInAnEventRunIsCollectedAndEmptiedInTheMenu) {
    ProgramRun run;
    std::string rivais;
    for (int i = 0; i < 120; ++i)
        rivais += i == 0 ? "0" : ", 0";
    run.Write("data/brimvale.es3", R"({
      "tutorial": {"__type": "int", "value": 100},
      "faseAtual": {"__type": "int", "value": 3},
      "histCarro1": {"__type": "int", "value": 1},
      "rivaisMortos": {"__type": "List<int>", "value": [)" +
                                       rivais + R"(]},
      "achievsSorteados": {"__type": "List<int>", "value": [25, 5, 8]},
      "achievsRecolhidos": {"__type": "List<int>", "value": [0, 0, 0]},
      "achievsJogados": {"__type": "List<int>", "value": [25, 5, 8]}})");
    // 14 March 2026, 08:00 on both clocks: the third event, Rush.
    run.Write("services.json", R"({"http": {"answers": [{"url": "https://www.google.com/", "method": "HEAD",
      "status": 200, "headers": {"Date": "Sat, 14 Mar 2026 08:00:00 GMT"}}]}})");
    // The menu shows at 3 s; the event screen is tapped before the bot's look at Play is over.
    run.Write("script.jsonl", Toque(3.5, "Menu/Paginas/Telas/Corrida/Conteudo/Evento/Botao/Face") +
                                  Toque(4.5, "Menu/PromptUI/Holder/Prompt-Evento(Clone)/Container/Jogar") +
                                  R"({"t": 76.0, "action": "back"})" + "\n" +
                                  Toque(77.0, "GUIGP/TelaSair/ContainerSair/BotaoMenu"));
    ASSERT_EQ(
        run.Run({"--clock", "2026-03-14T08:00:00Z", "--autoplay", "--max-seconds", "100", "--services",
                 (run.dir() / "services.json").string(), "--script", (run.dir() / "script.jsonl").string()}),
        0)
        << run.output();
    double jogou = -1, voltou = -1, fechou = -1, coletou = -1;
    for (const auto& line : run.journalLines()) {
        const Json j = Json::parse(line);
        const double t = j["t"];
        if (j["kind"] == "analytics.log_event" && j["name"] == "event_play") jogou = t;
        if (j["kind"] == "scene_loaded" && j["scene"] == "Menu" && jogou > 0 && voltou < 0) voltou = t;
        if (j["kind"] == "autoplay" && j["event"] == "close_event" && fechou < 0) fechou = t;
        if (j["kind"] == "autoplay" && j["event"] == "collect_achievement" && coletou < 0) coletou = t;
    }
    ASSERT_GT(jogou, 0.0) << run.journal();
    EXPECT_GT(voltou, 70.0) << run.journal();
    EXPECT_GT(fechou, voltou);
    ASSERT_GT(coletou, fechou);
    const Json save = Json::parse(run.Read("data/brimvale.es3"));
    EXPECT_EQ(save["tickets"]["value"], 4);
    EXPECT_GT(save["varskEvento"]["value"].get<double>(), 600.0);
    EXPECT_EQ(save["achievsSorteados"]["value"][0], 0);
    EXPECT_EQ(save["achievsRecolhidos"]["value"][0], 0);
    // An hour from the tap, on the device clock that started at 08:00.
    const int64_t inicio = 639'090'720'000'000'000;
    const int64_t fim = save["tempoNovoAchiev1"]["value"]["ticks"];
    EXPECT_NEAR(double(fim - inicio) / kSegundo, coletou + 3600.0, 1.0);
}

}  // namespace
