/*
 * Checks the free chest and the calendar events by running the program on a prepared save, with a
 * fixed clock and a simulated time server that gives the same instant. Taps come from a script of
 * JSON lines. The tests then compare the journal's times and the save as the program left it with
 * values worked out from the starting save. Two tests share the setup in Roda, while the other two
 * write a save of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"
#include "engine/text/DateTime.h"

namespace {

using Json = nlohmann::ordered_json;

// The trusted clock's site answering with `webDate`.
Json TimeAnswer(const char* webDate) {
    return {{"url", "https://www.google.com/"},
            {"method", "HEAD"},
            {"status", 200},
            {"headers", {{"Date", webDate}}}};
}

// Wraps a date the way the save stores it, as ticks under a type tag. The parse result is
// dereferenced without a check, so iso must be a well-formed date.
Json Data(const char* iso) {
    return {{"__type", "DateTime"}, {"value", {{"ticks", engine::DateTime::ParseIso8601(iso)->Ticks()}}}};
}

std::vector<Json> Lines(const ProgramRun& run, const std::string& kind) {
    std::vector<Json> out;
    for (const auto& line : run.journalLines()) {
        auto json = Json::parse(line);
        if (json["kind"] == kind) out.push_back(std::move(json));
    }
    return out;
}

// A player at the end of the tutorial (or past it) whose free chest's cycle ended at midnight, on 14 March
// 2026 at 08:00 on the trusted clock (the third event, Rush).
int Roda(ProgramRun& run, const std::string& script, const char* segundos, int tutorial = 61) {
    Json save;
    save["tutorial"] = {{"__type", "int"}, {"value", tutorial}};
    save["gasolina"] = {{"__type", "int"}, {"value", 7}};
    save["adsVistos"] = {{"__type", "int"}, {"value", 2}};
    save["tempoBauGratis"] = Data("2026-03-14T00:00:00Z");
    run.Write("data/brimvale.es3", save.dump());
    // The Date header and the --clock argument below name the same instant. Change them together,
    // or the local and trusted clocks will disagree.
    const Json services = {{"http", {{"answers", {TimeAnswer("Sat, 14 Mar 2026 08:00:00 GMT")}}}}};
    run.Write("services.json", services.dump());
    std::vector<std::string> args = {"--clock",       "2026-03-14T08:00:00Z",
                                     "--max-seconds", segundos,
                                     "--services",    (run.dir() / "services.json").string()};
    // An empty script leaves out --script altogether, so the run gets no taps.
    if (!script.empty()) {
        run.Write("script.jsonl", script);
        args.insert(args.end(), {"--script", (run.dir() / "script.jsonl").string()});
    }
    return run.Run(args);
}

TEST(BausEventosTest, TheFreeChestStartsAFreshCycleOnTheTrustedClock) {
    ProgramRun run;
    ASSERT_EQ(Roda(run, {}, "8"), 0) << run.output();
    const Json save = Json::parse(run.Read("data/brimvale.es3"));
    // Roda saved 2 here, so 0 shows that the count was reset and not merely missing.
    EXPECT_EQ(save["adsVistos"]["value"], 0);
    const int64_t fim = save["tempoBauGratis"]["value"]["ticks"];
    const int64_t esperado = engine::DateTime::ParseIso8601("2026-03-14T16:00:00Z")->Ticks();
    // The menu opens a few seconds into the run: eight hours from then.
    EXPECT_GE(fim, esperado);
    // 08:00 plus eight hours is 16:00. The cycle starts at some moment within the 8 s run, so the
    // end falls a few seconds later, and ten seconds of slack cover it.
    EXPECT_LT(fim, esperado + 10 * engine::TimeSpan::TicksPerSecond);
}

// The ladder's watch button through the shipped mediation simulation: three short videos, and the third
// opens the chest.
TEST(BausEventosTest, TheThirdLadderVideoOpensTheFreeChest) {
    // The text stops right after "t": so that each use below can append its own time and the
    // closing brace, as in 9.0}.
    const std::string ver = R"({"action": "tap", "path": "Menu/TelaAdsBau/Container/BotaoVer", "t": )";
    const std::string script =
        R"({"t": 8.0, "action": "tap", "path": "Menu/Paginas/Telas/Corrida/Conteudo/BauFree/Bau/Modelo/Caixa"})"
        "\n" +
        ver + "9.0}\n" + ver + "13.0}\n" + ver + "17.0}\n";
    ProgramRun run;
    Json save;
    save["tutorial"] = {{"__type", "int"}, {"value", 100}};
    save["tempoBauGratis"] = Data("2026-03-14T00:00:00Z");
    run.Write("data/brimvale.es3", save.dump());
    // One show description is spliced into both units, so the result is the same whichever of them
    // serves a video.
    const std::string video = R"({"shows": [{"answer": "display", "reward": "during", "watchSeconds": 1}]})";
    Json services = Json::parse(R"({"mediationAds": {"units": {"sim-rewarded-a-high": )" + video +
                                R"(, "sim-rewarded-b-high": )" + video + "}}}");
    services["http"] = {{"answers", {TimeAnswer("Sat, 14 Mar 2026 08:00:00 GMT")}}};
    run.Write("services.json", services.dump());
    run.Write("script.jsonl", script);
    ASSERT_EQ(
        run.Run({"--clock", "2026-03-14T08:00:00Z", "--max-seconds", "22", "--services",
                 (run.dir() / "services.json").string(), "--script", (run.dir() / "script.jsonl").string()}),
        0)
        << run.output();
    const auto shows = Lines(run, "mediation.show");
    ASSERT_EQ(shows.size(), 3u) << run.journal();
    for (const auto& show : shows)
        EXPECT_EQ(show["placement"], "Free_Chest");
    // Keeps the time of the last "woosh". With none played it stays at -1 and fails the comparison
    // with the third show.
    double abriu = -1;
    for (const auto& line : Lines(run, "audio.play"))
        if (line["clip"] == "woosh") abriu = line["t"];
    EXPECT_GT(abriu, shows[2]["t"].get<double>()) << run.journal();
    const Json after = Json::parse(run.Read("data/brimvale.es3"));
    // The starting save has no adsVistos, so all three views were counted in this run.
    EXPECT_EQ(after["adsVistos"]["value"], 3);
}

TEST(BausEventosTest, PlayInTheEventScreenSpendsATicketAndLoadsTheRunInTheDaysMode) {
    const std::string tela = "Menu/PromptUI/Holder/Prompt-Evento(Clone)/Container/Jogar";
    const std::string script =
        R"({"t": 6.0, "action": "tap", "path": "Menu/Paginas/Telas/Corrida/Conteudo/Evento/Botao/Face"})"
        "\n"
        R"({"t": 8.0, "action": "tap", "path": ")" +
        tela + "\"}\n";
    ProgramRun run;
    ASSERT_EQ(Roda(run, script, "12", 100), 0) << run.output();
    // A tap that missed is reported here by its own log line, which explains the wrong times that
    // would follow below.
    for (const auto& line : Lines(run, "log"))
        EXPECT_EQ(line["message"].get<std::string>().find("cannot tap"), std::string::npos) << line;
    // -1 means the entry never appeared, and it lies far outside every tolerance below.
    double mostrou = -1, jogou = -1, carregou = -1;
    for (const auto& line : Lines(run, "analytics.log_event")) {
        if (line["name"] == "event_show") mostrou = line["t"];
        if (line["name"] == "event_play") jogou = line["t"];
    }
    for (const auto& line : Lines(run, "scene_loaded"))
        if (line["scene"] == "Gameplay") carregou = line["t"];
    EXPECT_NEAR(mostrou, 6.0, 0.1) << run.journal();
    EXPECT_NEAR(jogou, 8.0, 0.1);
    // The run scene is expected 1.5 s after the tap at 8.0.
    EXPECT_NEAR(carregou, 9.5, 0.1);
    const Json save = Json::parse(run.Read("data/brimvale.es3"));
    // Roda saves no tickets, so the event hands out its five and the play takes one: 5 - 1 = 4.
    EXPECT_EQ(save["tickets"]["value"], 4);
    EXPECT_EQ(save["qualEventoNovo"]["value"], 3);
}

TEST(BausEventosTest, TheNextEventBringsFiveTicketsAgain) {
    ProgramRun run;
    Json save;
    // The saved month is already March, so only the step from event 1 to event 2 can bring the new
    // tickets and clear varskEvento. Both start at values, 0 and 1200, that differ from the
    // expected 5 and 0.
    save["mesEventoNovo"] = {{"__type", "int"}, {"value", 3}};
    save["qualEventoNovo"] = {{"__type", "int"}, {"value", 1}};
    save["tickets"] = {{"__type", "int"}, {"value", 0}};
    save["varskEvento"] = {{"__type", "float"}, {"value", 1200.0}};
    save["tempoBauGratis"] = Data("2026-03-14T00:00:00Z");
    save["tutorial"] = {{"__type", "int"}, {"value", 61}};
    run.Write("data/brimvale.es3", save.dump());
    const Json services = {{"http", {{"answers", {TimeAnswer("Sat, 07 Mar 2026 00:00:00 GMT")}}}}};
    run.Write("services.json", services.dump());
    ASSERT_EQ(run.Run({"--clock", "2026-03-07T00:00:00Z", "--max-seconds", "6", "--services",
                       (run.dir() / "services.json").string()}),
              0)
        << run.output();
    const Json after = Json::parse(run.Read("data/brimvale.es3"));
    EXPECT_EQ(after["qualEventoNovo"]["value"], 2);
    EXPECT_EQ(after["tickets"]["value"], 5);
    EXPECT_EQ(after["varskEvento"]["value"], 0.0);
}

}  // namespace
