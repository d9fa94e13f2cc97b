#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"
#include "engine/text/DateTime.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kRelogio = "2026-03-14T08:00:00Z";

Json Inteiro(int v) {
    return {{"__type", "int"}, {"value", v}};
}
Json Data(int64_t ticks) {
    return {{"__type", "DateTime"}, {"value", {{"ticks", ticks}}}};
}
int64_t Ticks(const char* iso) {
    return engine::DateTime::ParseIso8601(iso)->Ticks();
}
constexpr int64_t kHora = engine::TimeSpan::TicksPerHour;
constexpr const char* kAbaLoja = "Menu/BarraMenu/Faixa/Botoes/Botao5";
constexpr const char* kPagina = "Menu/Paginas/Telas/Loja/Conteudo/Loja/Painel/Itens/";
constexpr const char* kItemNaCopia1 = "Menu/PromptPromo/Container/Fila1(Clone)/Item1/Botao";

std::string Toque(double t, const std::string& path) {
    return Json{{"t", t}, {"action", "tap"}, {"path", path}}.dump() + "\n";
}

std::vector<Json> Lines(const ProgramRun& run, const std::string& kind) {
    std::vector<Json> out;
    for (const auto& line : run.journalLines()) {
        auto json = Json::parse(line);
        if (json["kind"] == kind) out.push_back(std::move(json));
    }
    return out;
}

std::vector<Json> Eventos(const ProgramRun& run, const std::string& nome) {
    std::vector<Json> out;
    for (auto& line : Lines(run, "analytics.log_event"))
        if (line["name"] == nome) out.push_back(line);
    return out;
}

// Set `fila` live for five more hours, nothing of it taken; its popup still to show at menu start when
// `capa` is 1.
Json FilaViva(int fila, int capa) {
    Json save;
    save["qtdJogadas"] = Inteiro(9);
    save["promoFilas"] = Inteiro(fila);
    save["promoFilasComprado"] = Inteiro(0);
    save["promoCapa"] = Inteiro(capa);
    save["tempoFimPromo"] = Data(Ticks(kRelogio) + 5 * kHora);
    save["tempoNovaPromo"] = Data(Ticks(kRelogio) + 30 * kHora);
    return save;
}

// Each set card's line in the dump of the shop page's column, by card name: shown or not.
std::vector<std::pair<std::string, bool>> Cartas(const ProgramRun& run) {
    std::vector<std::pair<std::string, bool>> out;
    for (const auto& d : Lines(run, "ui_dump")) {
        const std::string tree = d["tree"];
        size_t at = 0;
        while (at < tree.size()) {
            const size_t end = tree.find('\n', at);
            const std::string line = tree.substr(at, end - at);
            at = end == std::string::npos ? tree.size() : end + 1;
            // The column's own children sit one level in; their own children deeper.
            if (line.rfind("  Fila", 0) != 0) continue;
            const size_t nome = line.find(' ', 2);
            out.emplace_back(line.substr(2, nome - 2), line.find(" active") != std::string::npos);
        }
    }
    return out;
}

// The script lines whose tap found nothing to tap.
std::vector<int> Pulados(const ProgramRun& run) {
    std::vector<int> out;
    for (const auto& linha : Lines(run, "log")) {
        const std::string texto = linha.value("message", "");
        if (texto.find("no widget to tap") == std::string::npos) continue;
        out.push_back(std::stoi(texto.substr(texto.find("script line ") + 12)));
    }
    return out;
}

// A player past the tutorial, on 14 March 2026 at 08:00 on the trusted clock.
int Roda(ProgramRun& run, Json save, const std::string& script, const char* segundos) {
    save["tutorial"] = Inteiro(100);
    save["gasolina"] = Inteiro(7);
    run.Write("data/brimvale.es3", save.dump());
    const Json services = {{"http",
                            {{"answers",
                              {{{"url", "https://www.google.com/"},
                                {"method", "HEAD"},
                                {"status", 200},
                                {"headers", {{"Date", "Sat, 14 Mar 2026 08:00:00 GMT"}}}}}}}}};
    run.Write("services.json", services.dump());
    std::vector<std::string> args = {"--clock", kRelogio,     "--max-seconds",
                                     segundos,  "--services", (run.dir() / "services.json").string()};
    if (!script.empty()) {
        run.Write("script.jsonl", script);
        args.insert(args.end(), {"--script", (run.dir() / "script.jsonl").string()});
    }
    return run.Run(args);
}

TEST(LojaTest, TheFifthRunStartsTheOfferQueue) {
    ProgramRun run;
    Json save;
    save["qtdJogadas"] = Inteiro(5);
    ASSERT_EQ(Roda(run, save, {}, "7"), 0) << run.output();
    const Json depois = Json::parse(run.Read("data/brimvale.es3"));
    EXPECT_EQ(depois["promoFilas"]["value"], 0);
    EXPECT_EQ(depois["promoCapa"]["value"], 1);
    // The menu opens a few seconds into the run.
    const int64_t agora = Ticks(kRelogio);
    const int64_t fim = depois["tempoFimPromo"]["value"]["ticks"];
    const int64_t nova = depois["tempoNovaPromo"]["value"]["ticks"];
    EXPECT_GE(fim, agora + 24 * kHora);
    EXPECT_LT(fim, agora + 24 * kHora + 10 * engine::TimeSpan::TicksPerSecond);
    EXPECT_GE(nova, agora + 36 * kHora);
    EXPECT_LT(nova, agora + 50 * kHora + 10 * engine::TimeSpan::TicksPerSecond);
    // Set 0 has no card: no popup.
    EXPECT_TRUE(Eventos(run, "special_offer_show").empty()) << run.journal();
}

// Set 0's wait is over: the first menu start brings set 1 and opens its popup, whose free item pays its 3
// gems once (the refreshed copy shows it taken and takes no second tap); the back key closes it.
TEST(LojaTest, TheNextSetOpensItsPopupWhoseFreeItemPaysOnceAndTheBackKeyClosesIt) {
    ProgramRun run;
    Json save;
    save["qtdJogadas"] = Inteiro(9);
    save["gemas"] = Inteiro(10);
    save["promoFilas"] = Inteiro(0);
    save["promoCapa"] = Inteiro(0);
    save["tempoFimPromo"] = Data(Ticks(kRelogio) - 30 * kHora);
    save["tempoNovaPromo"] = Data(Ticks(kRelogio) - kHora);
    ASSERT_EQ(
        Roda(run, save,
             Json{{"t", 7.9}, {"action", "dump"}, {"path", std::string(kPagina, std::strlen(kPagina) - 1)}}
                     .dump() +
                 "\n" + Toque(8.0, kItemNaCopia1) + Toque(8.5, kItemNaCopia1) +
                 R"({"t": 9.0, "action": "back"})"
                 "\n",
             "11"),
        0)
        << run.output();
    // On the page behind the popup, set 1's card is the one shown.
    const auto cartas = Cartas(run);
    ASSERT_FALSE(cartas.empty()) << run.journal();
    for (const auto& [nome, mostrada] : cartas)
        EXPECT_EQ(mostrada, nome == "Fila1") << nome;
    const auto mostrou = Eventos(run, "special_offer_show");
    ASSERT_EQ(mostrou.size(), 1u) << run.journal();
    EXPECT_LT(mostrou[0]["t"].get<double>(), 8.0);
    const std::string parametros = mostrou[0]["parameters"].dump();
    EXPECT_NE(parametros.find("show_type"), std::string::npos) << parametros;
    EXPECT_NE(parametros.find("\"open\""), std::string::npos) << parametros;
    const auto fechou = Eventos(run, "special_offer_close");
    ASSERT_EQ(fechou.size(), 1u) << run.journal();
    EXPECT_NEAR(fechou[0]["t"].get<double>(), 9.0, 0.1);
    // The first tap (line 2) reached the card's item; the second found it taken.
    EXPECT_EQ(Pulados(run), std::vector<int>{3}) << run.journal();
    const Json depois = Json::parse(run.Read("data/brimvale.es3"));
    EXPECT_EQ(depois["promoFilas"]["value"], 1);
    EXPECT_EQ(depois["promoCapa"]["value"], 0);
    EXPECT_EQ(depois["promoFilasComprado"]["value"], 1);
    EXPECT_EQ(depois["gemas"]["value"], 13);
}

// Set 4's popup copy tapped twice, then its item on the shop page: one payment of gold and drone cells for
// gems, and the popup closes with it.
TEST(LojaTest, TheSet4OfferPaysOnceFromThePopupAndThePage) {
    ProgramRun run;
    Json save = FilaViva(4, 1);
    save["gemas"] = Inteiro(50);
    save["ouro"] = Inteiro(100);
    const std::string copia = "Menu/PromptPromo/Container/Fila4(Clone)/Item1/Botao";
    ASSERT_EQ(Roda(run, save,
                   Toque(8.0, copia) + Toque(8.1, copia) + Toque(9.0, kAbaLoja) +
                       Toque(10.5, std::string(kPagina) + "Fila4/Item1/Botao"),
                   "12"),
              0)
        << run.output();
    EXPECT_EQ(Eventos(run, "special_offer_show").size(), 1u) << run.journal();
    const auto fechou = Eventos(run, "special_offer_close");
    ASSERT_EQ(fechou.size(), 1u) << run.journal();
    EXPECT_NEAR(fechou[0]["t"].get<double>(), 8.0, 0.1);
    // The popup went with the first tap; the page's item shows taken.
    EXPECT_EQ(Pulados(run), (std::vector<int>{2, 4})) << run.journal();
    const Json depois = Json::parse(run.Read("data/brimvale.es3"));
    EXPECT_EQ(depois["promoFilasComprado"]["value"], 1);
    EXPECT_EQ(depois["gemas"]["value"], 30);
    EXPECT_EQ(depois["ouro"]["value"], 3100);
    EXPECT_EQ(depois["droneCells"]["value"], 50);
}

// Set 7's free item on the shop page switches on its chest, which pays the 10 gems its card shows once it
// has landed and been opened.
TEST(LojaTest, TheSet7FreeItemOpensItsChestWhichPaysTheCardsGems) {
    ProgramRun run;
    Json save = FilaViva(7, 0);
    save["gemas"] = Inteiro(10);
    const auto espera = [](double t, const std::string& path) {
        return Json{{"t", t}, {"action", "tap"}, {"path", path}, {"wait", 3.0}}.dump() + "\n";
    };
    ASSERT_EQ(
        Roda(run, save,
             Toque(7.0, kAbaLoja) + Toque(8.5, std::string(kPagina) + "Fila7/Item1/Botao") +
                 espera(10.0, "Menu/BauPromo7/BauContainer/Caixa") + espera(11.0, "Menu/BauPromo7/Premio"),
             "18"),
        0)
        << run.output();
    EXPECT_TRUE(Pulados(run).empty()) << run.journal();
    const Json depois = Json::parse(run.Read("data/brimvale.es3"));
    EXPECT_EQ(depois["promoFilasComprado"]["value"], 1);
    EXPECT_EQ(depois["gemas"]["value"], 20);
}

}  // namespace
