#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr const char* kPlay = "Menu/Paginas/Telas/Corrida/Conteudo/Jogar";
constexpr const char* kReviveWithGems = "GUIGP/TelaMorto/TelaContinue/BotaoGema";

std::vector<Json> Lines(const ProgramRun& run) {
    std::vector<Json> out;
    for (const auto& line : run.journalLines()) {
        Json json = Json::parse(line, nullptr, false);
        if (json.is_object()) out.push_back(std::move(json));
    }
    return out;
}

Json Save(const ProgramRun& run) {
    Json save = Json::parse(run.Read("data/brimvale.es3"), nullptr, false);
    return save.is_object() ? save : Json::object();
}

int Int(const Json& save, const char* key) {
    return save.contains(key) ? save[key]["value"].get<int>() : -1;
}

// One step of the journal, as "kind:name": the bot's events ("autoplay:play"), scene loads
// ("scene:Menu") and analytics events ("analytics:battle_lose").
std::string Step(const Json& line) {
    const std::string kind = line.value("kind", "");
    if (kind == "autoplay") return "autoplay:" + line.value("event", "");
    if (kind == "scene_loaded") return "scene:" + line.value("scene", "");
    if (kind == "analytics.log_event") return "analytics:" + line.value("name", "");
    return {};
}

// The steps of a journal that `wanted` names, in their order.
std::vector<std::string> Steps(const std::vector<Json>& lines, const std::vector<std::string>& wanted) {
    std::vector<std::string> out;
    for (const auto& line : lines) {
        const std::string step = Step(line);
        if (std::find(wanted.begin(), wanted.end(), step) != wanted.end()) out.push_back(step);
    }
    return out;
}

long Count(const std::vector<Json>& lines, const std::string& step) {
    return std::count_if(lines.begin(), lines.end(), [&](const Json& l) { return Step(l) == step; });
}

// Game time of the first line of that step, or -1.
double TimeOf(const std::vector<Json>& lines, const std::string& step) {
    for (const auto& l : lines)
        if (Step(l) == step) return l.value("t", -1.0);
    return -1.0;
}

void ExpectNoErrors(const std::vector<Json>& lines) {
    for (const auto& l : lines)
        if (l.value("kind", "") == "log") {
            EXPECT_NE(l.value("level", ""), "error") << l.dump();
            EXPECT_NE(l.value("level", ""), "exception") << l.dump();
        }
}

// A player who lets the car wander: from the menu's Play, the finger sweeps the car from lane to lane every
// two seconds, blind to what comes, until a hazard takes it. `extra` are more actions (JSON lines).
std::string Wanderer(const std::string& extra = {}) {
    std::string s = Json{{"t", 3.0}, {"action", "tap"}, {"path", kPlay}, {"wait", 30.0}}.dump() + "\n";
    s += R"({"t": 7.0, "action": "touch_began", "x": 768, "y": 1500})"
         "\n";
    for (int i = 0; i < 60; ++i) {
        const int x = 768 + (i % 4 == 1 ? 300 : i % 4 == 3 ? -300 : 0);
        s += Json{{"t", 7.5 + 2.0 * i}, {"action", "touch_moved"}, {"x", x}, {"y", 1500}}.dump() + "\n";
    }
    return s + extra;
}

// A second run of the program on a copy of `from`'s data folder.
void PlayOn(ProgramRun& run, const ProgramRun& from, const std::string& script, double seconds) {
    fs::copy(from.dataDir(), run.dataDir(), fs::copy_options::recursive);
    run.Write("script.jsonl", script);
    ASSERT_EQ(run.Run({"--scene", "Menu", "--seed", "7", "--script", (run.dir() / "script.jsonl").string(),
                       "--max-seconds", std::to_string(seconds)}),
              0)
        << run.output();
}

// A new player's first session, as the bot plays it from an empty data folder: the tutorial's first taps
// and the intro run, the three training runs with their level-ups, the character, stage 1 cleared and its
// prize collected; the program is closed while stage 2 is under way. Then the player comes back, lets the
// car be wrecked on stage 2, revives once with gems, is wrecked again and goes back to the menu.
TEST(NewPlayerTest, FromANewSaveThroughTheTutorialAStageClearAndARevivedDeathBackToTheMenu) {
    ProgramRun first;
    ASSERT_EQ(first.Run({"--autoplay", "--seed", "7", "--max-seconds", "370"}), 0) << first.output();
    const auto lines = Lines(first);
    ExpectNoErrors(lines);
    for (const char* stuck : {"autoplay:tutorial_stuck", "autoplay:collect_stuck", "autoplay:garage_stuck"})
        EXPECT_EQ(Count(lines, stuck), 0) << stuck;

    // The session's course. A run is a touch, an end and its results; the menu follows.
    const std::vector<std::string> run{"scene:Gameplay", "autoplay:first_touch", "autoplay:stage_complete",
                                       "autoplay:results", "scene:Menu"};
    std::vector<std::string> course{"scene:Inicializacao", "scene:Menu", "analytics:tutorial_begin"};
    course.insert(course.end(), run.begin(), run.end());  // the intro
    course.push_back("autoplay:collect_level");
    for (int training = 1; training <= 3; ++training) {
        course.insert(course.end(), run.begin(), run.end());
        // The last training run completes the tutorial as the menu comes back.
        if (training == 3) course.push_back("analytics:tutorial_complete");
        course.push_back("autoplay:collect_level");
    }
    course.push_back("autoplay:character");
    course.insert(course.end(), run.begin(), run.end());  // stage 1
    course.push_back("autoplay:collect_stage");
    course.insert(course.end(), {"autoplay:play", "scene:Gameplay", "autoplay:first_touch"});
    std::vector<std::string> wanted = course;
    wanted.push_back("autoplay:car_down");
    EXPECT_EQ(Steps(lines, wanted), course) << first.journal();

    // The tutorial's taps: its tap area twice, then Play for the intro; later the garage, the race tab and
    // Play for the first training run.
    std::vector<std::string> taps;
    for (const auto& l : lines)
        if (Step(l) == "autoplay:tutorial_tap") taps.push_back(l.value("path", ""));
    const std::vector<std::string> firstTaps{
        "Menu/Tutorial/Overlay/Col", "Menu/Tutorial/Overlay/Col", "Menu/Tutorial/Pai/Jogar",
        "Menu/Tutorial/Overlay/Col", "Menu/Tutorial/Pai/Botao1",  "Menu/Tutorial/Pai/BotaoUpgradeLateral",
        "Menu/Tutorial/Pai/Botao3",  "Menu/Tutorial/Pai/Jogar"};
    ASSERT_GE(taps.size(), firstTaps.size());
    EXPECT_EQ(std::vector<std::string>(taps.begin(), taps.begin() + std::ssize(firstTaps)), firstTaps);

    // The save at the cut is the one stage 2 started from: every run settled, the tutorial past its missions
    // step, a level for each level-up collected, stage 1 cleared and its clear paid.
    const Json save = Save(first);
    EXPECT_GE(Int(save, "tutorial"), 70) << save.dump();
    EXPECT_EQ(Int(save, "personagem"), 7);
    EXPECT_EQ(Int(save, "nivel"), Count(lines, "autoplay:collect_level"));
    EXPECT_GT(Int(save, "xp"), 0);
    EXPECT_EQ(Int(save, "faseAtual"), 2);
    EXPECT_EQ(Int(save, "passouFase"), 0);
    EXPECT_EQ(Int(save, "qtdJogadas"), Count(lines, "autoplay:results"));
    for (const char* pending : {"xpColetado", "ouroColetado", "gemasColetadas", "missaoColetados"})
        EXPECT_EQ(Int(save, pending), 0) << pending;

    // Back on stage 2, left to wander: when is the car first wrecked?
    ProgramRun probe;
    PlayOn(probe, first, Wanderer(), 90.0);
    const auto probeLines = Lines(probe);
    const double wreck = TimeOf(probeLines, "analytics:continue_show");
    ASSERT_GT(wreck, 0.0) << probe.journal();
    const std::string revive =
        Json{{"t", wreck + 1.0}, {"action", "tap"}, {"path", kReviveWithGems}}.dump() + "\n";

    // The same, paying the revive a second after the offer shows; wrecked again, the offer runs out.
    ProgramRun second;
    PlayOn(second, first, Wanderer(revive), 150.0);
    const auto secondLines = Lines(second);
    ExpectNoErrors(secondLines);
    EXPECT_EQ(second.journal().find("could not tap"), std::string::npos) << second.journal();
    EXPECT_EQ(
        Steps(secondLines, {"scene:Menu", "scene:Gameplay", "analytics:battle_play",
                            "analytics:continue_show", "analytics:continue_accept", "analytics:battle_lose"}),
        (std::vector<std::string>{"scene:Menu", "scene:Gameplay", "analytics:battle_play",
                                  "analytics:continue_show", "analytics:continue_accept",
                                  "analytics:continue_show", "analytics:battle_lose", "scene:Menu"}))
        << second.journal();
    int price = 0;
    for (const auto& l : secondLines)
        if (Step(l) == "analytics:continue_accept") {
            EXPECT_EQ(l["parameters"].value("currency_type", ""), "gems") << l.dump();
            const auto& currency = l["parameters"]["currency"];
            price = currency.is_string() ? std::stoi(currency.get<std::string>()) : currency.get<int>();
        }
    EXPECT_GT(price, 0);

    // The same once more, closed on the results: what the run brought is saved, not yet paid.
    const double results = TimeOf(secondLines, "analytics:battle_lose");
    ASSERT_GT(results, 0.0);
    ProgramRun closed;
    PlayOn(closed, first, Wanderer(revive), results + 1.0);

    // The revive took its gems once; back in the menu the run's gold and gems were paid once.
    const Json before = Save(first), onResults = Save(closed), after = Save(second);
    EXPECT_EQ(Int(onResults, "gemas"), Int(before, "gemas") - price) << onResults.dump();
    EXPECT_EQ(Int(after, "gemas"), Int(onResults, "gemas") + Int(onResults, "gemasColetadas"));
    EXPECT_GT(Int(onResults, "ouroColetado"), 0);
    EXPECT_EQ(Int(after, "ouro"), Int(before, "ouro") + Int(onResults, "ouroColetado"));
    EXPECT_EQ(Int(after, "qtdJogadas"), Int(before, "qtdJogadas") + 1);
    EXPECT_EQ(Int(after, "faseAtual"), 2);
    for (const char* pending : {"ouroColetado", "gemasColetadas", "passouFase"})
        EXPECT_EQ(Int(after, pending), 0) << pending;
}

}  // namespace
