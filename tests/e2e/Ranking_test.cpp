/*
 * Tests the ranking from the menu's downloads to the prize and the score upload, by running the
 * program and reading its journal and save. The first two tests answer its requests from a
 * services file, which RunWith writes next to the script before each launch. The last one uses the
 * real HTTP client against two servers inside the test process. Launches that share a ProgramRun
 * share its save and cached documents, which the hourly download rule is tested on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"
#include "game/foundation/LoopbackTimeServer.h"
#include "game/liveops/LoopbackRankingServer.h"
#include "game/scenes/liveops/RankingMenu.h"

namespace {

using Json = nlohmann::ordered_json;

// A player past the tutorial with an avatar, a level and a season score.
constexpr const char* kSave = R"({
  "tutorial": {"__type": "int", "value": 100},
  "gemas": {"__type": "int", "value": 12},
  "personagem": {"__type": "int", "value": 3},
  "nivel": {"__type": "int", "value": 4},
  "nome": {"__type": "string", "value": "Me"},
  "varskTotalGrande": {"__type": "double", "value": 800.0},
  "rankingScoreSaveTime": {"__type": "DateTime", "value": {"ticks": 639027360000000000}}
})";

// Returns the journal lines of one kind in the order they were written, so callers can check
// sequence as well as content.
std::vector<Json> Lines(const ProgramRun& run, const std::string& kind) {
    std::vector<Json> out;
    for (const auto& line : run.journalLines()) {
        auto json = Json::parse(line);
        if (json["kind"] == kind) out.push_back(std::move(json));
    }
    return out;
}

// The trusted clock's site answering with the time of `clock`.
Json TimeAnswer(const char* webDate) {
    // Nested pairs that start with a string become a JSON object, so this is one object with four
    // members. The time given should agree with the run's own clock, as the callers arrange.
    return {{"url", "https://www.google.com/"},
            {"method", "HEAD"},
            {"status", 200},
            {"headers", {{"Date", webDate}}}};
}

// Group 0 is the default, used for the global document, while the group documents below pass 1.
Json Document(int year, int index, Json entries, int group = 0) {
    return {{"entries", std::move(entries)},
            {"level_group", group},
            {"season", {{"year", year}, {"index", index}}}};
}

// Takes the arguments by value because it appends to them. The services file is overwritten on
// each call, so the same ProgramRun can be launched again with other answers; an empty script adds
// no script option.
int RunWith(ProgramRun& run, const Json& services, std::vector<std::string> args,
            const std::string& script = {}) {
    run.Write("services.json", services.dump());
    args.insert(args.end(), {"--services", (run.dir() / "services.json").string()});
    if (!script.empty()) {
        run.Write("script.jsonl", script);
        args.insert(args.end(), {"--script", (run.dir() / "script.jsonl").string()});
    }
    return run.Run(args);
}

// Gives one string for each GET, the address followed by the status, such as an address ending in
// global.json and then 200. The trusted clock's HEAD requests are filtered out by the method.
std::vector<std::string> RankingGets(const ProgramRun& run) {
    std::vector<std::string> out;
    for (const auto& line : Lines(run, "http"))
        if (line["method"] == "GET")
            out.push_back(line["url"].get<std::string>() + " " + line["status"].dump());
    return out;
}

TEST(RankingTest, TheMenuAsksForTheFourDocumentsOnceAnHourAndThenConditionally) {
    // Only the current season has documents. The previous one, 2025-51, is left out, so its two
    // requests are answered with 404.
    const Json documents = {{"2025-52",
                             {{"global.json", Document(2025, 52, Json::array())},
                              {"group-1.json", Document(2025, 52, Json::array(), 1)}}}};
    const std::string base = "https://ranking.brimvale.invalid/ranking/";
    ProgramRun run;
    run.Write("data/brimvale.es3", kSave);
    Json services = {{"http", {{"answers", {TimeAnswer("Thu, 01 Jan 2026 12:00:00 GMT")}}}},
                     {"rankingServer", {{"documents", documents}}}};
    ASSERT_EQ(RunWith(run, services, {"--max-seconds", "6"}), 0) << run.output();
    EXPECT_EQ(RankingGets(run),
              (std::vector<std::string>{base + "2025-52/global.json 200", base + "2025-52/group-1.json 200",
                                        base + "2025-51/global.json 404", base + "2025-51/group-1.json 404"}))
        << run.journal();

    // Forty minutes after the first launch the hour is not over, so no document is requested. The
    // web answer and the clock option move together to keep both sources of time in step.
    services["http"]["answers"] = Json::array({TimeAnswer("Thu, 01 Jan 2026 12:40:00 GMT")});
    ASSERT_EQ(RunWith(run, services, {"--max-seconds", "6", "--clock", "2026-01-01T12:40:00Z"}), 0)
        << run.output();
    EXPECT_EQ(RankingGets(run), std::vector<std::string>{}) << run.journal();

    // Ninety minutes after the first launch the two documents that were found are asked for again
    // and answered with 304, unchanged. The two that gave 404 are not requested again.
    services["http"]["answers"] = Json::array({TimeAnswer("Thu, 01 Jan 2026 13:30:00 GMT")});
    ASSERT_EQ(RunWith(run, services, {"--max-seconds", "6", "--clock", "2026-01-01T13:30:00Z"}), 0)
        << run.output();
    EXPECT_EQ(RankingGets(run),
              (std::vector<std::string>{base + "2025-52/global.json 304", base + "2025-52/group-1.json 304"}))
        << run.journal();
}

TEST(RankingTest, TheButtonOpensTheDialogAndAPendingPrizePaysThePlacesGems) {
    // Starts from the shared save and adds a public id and an unpaid season, so that the prize is
    // waiting when the menu opens.
    Json save = Json::parse(kSave);
    save["rankingPublicId"] = {{"__type", "string"}, {"value", "me"}};
    save["rankingSeasonPendingReward"] = {{"__type", "RankingSeason"},
                                          {"value", {{"year", 2025}, {"index", 51}}}};
    save["rankingLastSeasonRewarded"] = save["rankingSeasonPendingReward"];
    // The player's row has 900 points against 2000 for the other, which puts it second. Its public
    // id matches the one in the save, which ties the row to the player.
    const Json rows = {{{"public_id", "a"}, {"name", "[ff0000]x"}, {"picture", 1}, {"score", 2000.0}},
                       {{"public_id", "me"}, {"name", "Me"}, {"picture", 3}, {"score", 900.0}}};
    const Json services = {
        {"http", {{"answers", {TimeAnswer("Thu, 01 Jan 2026 12:00:00 GMT")}}}},
        {"rankingServer", {{"documents", {{"2025-51", {{"group-1.json", Document(2025, 51, rows, 1)}}}}}}}};
    const std::string dialog = "Menu/PromptUI/Holder/Prompt-Ranking(Clone)";
    // The taps open the ranking at 5 s, collect the prize at 7 s, close the dialog at 9 s and
    // press the ranking button again at 10 s. The gaps leave time for each screen to appear before
    // the next tap.
    const std::string script =
        R"({"t": 5.0, "action": "tap", "path": "Menu/Paginas/Telas/Corrida/Conteudo/Ranking"})"
        "\n"
        R"({"t": 7.0, "action": "tap", "path": "Menu/Prompt/Container/Tela/Temporada/Premio/Recolher"})"
        "\n"
        R"({"t": 9.0, "action": "tap", "path": ")" +
        dialog +
        R"(/Container/Fechar"})"
        "\n"
        R"({"t": 10.0, "action": "tap", "path": "Menu/Paginas/Telas/Corrida/Conteudo/Ranking"})"
        "\n";
    ProgramRun run;
    run.Write("data/brimvale.es3", save.dump());
    ASSERT_EQ(RunWith(run, services, {"--max-seconds", "12"}, script), 0) << run.output();
    // Every tap reached its target: no "script: cannot tap" warnings.
    for (const auto& line : Lines(run, "log"))
        EXPECT_EQ(line["message"].get<std::string>().find("tap"), std::string::npos) << line;
    int shows = 0;
    for (const auto& line : Lines(run, "analytics.log_event"))
        shows += line["name"] == "ranking_show";
    // The button is tapped twice in the script, yet the event is expected once in the run.
    EXPECT_EQ(shows, 1) << run.journal();
    const Json after = Json::parse(run.Read("data/brimvale.es3"));
    // Second place is index 1 of the prize table, and its gems are added to the 12 in the starting
    // save.
    EXPECT_EQ(after["gemas"]["value"], 12 + game::kPremiosRanking[1]);
    // A season of year 0 and index 0 stands for no pending prize, so the same prize is not waiting
    // at the next launch.
    EXPECT_EQ(after["rankingSeasonPendingReward"]["value"], (Json{{"year", 0}, {"index", 0}}));
}

// Over the real HTTP client to servers on this machine: the row that enters a top 20 goes up once. Headless
// frames run as fast as they can, so the run lasts long enough in game time for real answers on a busy
// machine.
TEST(RankingTest, ARowThatEntersATopTwentyIsPutOnceAndThePrivateIdStaysInTheSave) {
    // Both servers are created before the services file because their addresses go into it, and
    // they must live until the run has ended.
    LoopbackTimeServer time("Thu, 01 Jan 2026 12:00:00 GMT");
    LoopbackRankingServer ranking;
    const Json services = {
        {"serverTime", {{"url", time.Url()}}},
        {"remoteConfig",
         {{"values",
           {{"ranking_download_base_url", ranking.BaseUrl()}, {"ranking_upload_url", ranking.UploadUrl()}}},
          {"fetch", {{"latency", 0.1}}}}}};
    ProgramRun run;
    run.Write("data/brimvale.es3", kSave);
    ASSERT_EQ(
        RunWith(run, services,
                {"--network", "real", "--max-seconds", "300", "--log", (run.dir() / "log.txt").string()}),
        0)
        << run.output();
    std::vector<LoopbackRankingServer::Request> puts;
    // The server also records other requests, so uploads are picked out by method.
    for (const auto& r : ranking.Requests())
        if (r.method == "PUT") puts.push_back(r);
    ASSERT_EQ(puts.size(), 1u) << run.journal();
    EXPECT_EQ(puts[0].Header("Content-Type"), "application/json");
    std::vector<std::string> members;
    const Json body = Json::parse(puts[0].body);
    // The ordered JSON type keeps members as they were sent, so the comparison below fixes their
    // order too. A plain JSON object would sort them by name.
    for (const auto& [key, value] : body.items())
        members.push_back(key);
    EXPECT_EQ(members, (std::vector<std::string>{"public_id", "name", "picture", "score", "private_id",
                                                 "obsolete_id", "level_group"}));
    // This is the season score from the starting save, unchanged by the run.
    EXPECT_EQ(body["score"], 800.0);

    const Json save = Json::parse(run.Read("data/brimvale.es3"));
    // The starting save has no private id, so this one was stored during the run. The next two
    // checks make sure it appears in neither the journal nor the log file.
    EXPECT_EQ(save["rankingPrivateId"]["value"], "priv-1");
    EXPECT_EQ(run.journal().find("priv-1"), std::string::npos);
    EXPECT_EQ(run.Read("log.txt").find("priv-1"), std::string::npos);
}

}  // namespace
