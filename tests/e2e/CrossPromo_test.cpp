#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "sdk/core/LoopbackStorageServer.h"
#include "sdk/core/TestImages.h"

namespace {

using Json = nlohmann::ordered_json;

// A player past the tutorial, so that the menu's buttons and the back key work.
constexpr const char* kSave = R"({"tutorial": {"__type": "int", "value": 100}})";

std::vector<Json> Lines(const ProgramRun& run, const std::string& kind) {
    std::vector<Json> out;
    for (const auto& line : run.journalLines()) {
        Json json = Json::parse(line);
        if (json["kind"] == kind) out.push_back(std::move(json));
    }
    return out;
}

std::vector<std::string> Events(const ProgramRun& run, const std::string& name) {
    std::vector<std::string> games;
    for (const auto& event : Lines(run, "analytics.log_event"))
        if (event["name"] == name) games.push_back(event["parameters"].value("game", ""));
    return games;
}

// Two promoted apps on a storage server of our own, the first featured with a banner, and a record whose
// id would name a file outside the cache folder.
class CrossPromoMenuTest : public testing::Test {
  protected:
    void SetUp() override {
        storage_.Put("a/icon.png", {TestPng(64, 64, 90)});
        storage_.Put("a/banner.png", {TestPng(90, 120, 160)});
        storage_.Put("b/icon.png", {TestPng(64, 64, 220)});
        storage_.Put("x/icon.png", {TestPng(64, 64, 40)});
        Json config{{"AppInfos", Json::array({App("a", true), App("b", false), App("../x", false)})},
                    {"MainAppIds", Json::array({"a"})}};
        services_ = Json{{"remoteConfig", {{"values", {{"CrossPromoConfig", config}}}}}};
    }

    Json App(const std::string& id, bool banner) const {
        const std::string folder = id == "../x" ? "x" : id;
        Json app{{"Id", id},
                 {"Title", "Game " + folder},
                 {"IconUrl", storage_.Url(folder + "/icon.png")},
                 {"AndroidPackage", "io.brimvale." + folder},
                 {"AppUrlScheme", "brimvale" + folder}};
        if (banner) app["PortraitBannerUrl"] = storage_.Url(folder + "/banner.png");
        return app;
    }

    int Launch(ProgramRun& run, const std::string& script, double seconds) {
        run.Write("data/brimvale.es3", kSave);
        run.Write("services.json", services_.dump());
        run.Write("script.jsonl", script);
        return run.Run({"--scene", "Menu", "--network", "real", "--services",
                        (run.dir() / "services.json").string(), "--script",
                        (run.dir() / "script.jsonl").string(), "--max-seconds", std::to_string(seconds)});
    }

    LoopbackStorageServer storage_;
    Json services_;
};

TEST_F(CrossPromoMenuTest, TheMenuButtonOpensThePanelWhosePlayNowOpensTheStoreAndFilesAreFetchedOnce) {
    ProgramRun run;
    // The button shows once every picture is in: the downloads run on the wall clock, far slower than a
    // headless run's game time, so the first tap waits for it.
    const std::string script =
        R"({"t": 6.0, "action": "tap", "path": "Menu/Paginas/Telas/Corrida/Conteudo/CrossPromo/Botao", "wait": 60})"
        "\n"
        R"({"t": 7.0, "action": "tap", "path": "CrossPromo/Painel/main-screen/button-play-now", "wait": 5})"
        "\n"
        R"({"t": 8.0, "action": "quit"})"
        "\n";
    ASSERT_EQ(Launch(run, script, 70), 0) << run.output();
    EXPECT_EQ(run.output().find("no widget to tap"), std::string::npos) << run.output();

    // One GET for the banner and for each icon; nothing for the record that could not name a file.
    EXPECT_EQ(storage_.Requests(), (std::vector<std::string>{"a/banner.png", "a/icon.png", "b/icon.png"}));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(run.dir()))
        EXPECT_NE(entry.path().filename(), "x.png") << entry.path();

    EXPECT_EQ(Events(run, "cp_main_impr"), std::vector<std::string>{"a"}) << run.journal();
    const auto opens = Lines(run, "crosspromo.open");
    const auto urls = Lines(run, "open_url");
    ASSERT_EQ(opens.size(), 1u) << run.journal();
    EXPECT_EQ(opens[0]["package"], "io.brimvale.a");
    // The simulated opener declines: the store page opens instead, after it.
    ASSERT_EQ(urls.size(), 1u) << run.journal();
    EXPECT_NE(urls[0]["url"].get<std::string>().find("id=io.brimvale.a"), std::string::npos);
    EXPECT_GE(urls[0]["frame"].get<int>(), opens[0]["frame"].get<int>());
    EXPECT_EQ(Events(run, "cp_click_game_main"), std::vector<std::string>{"a"});

    // The next launch finds every file in its cache.
    ASSERT_EQ(Launch(run, "", 5), 0) << run.output();
    EXPECT_EQ(storage_.Requests().size(), 3u);
}

}  // namespace
