#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

#include "ProgramRun.h"

using Json = nlohmann::ordered_json;

namespace {

std::vector<Json> Lines(const ProgramRun& run, const std::string& kind) {
    std::vector<Json> out;
    for (const auto& line : run.journalLines()) {
        Json json = Json::parse(line);
        if (json["kind"] == kind) out.push_back(std::move(json));
    }
    return out;
}

std::vector<std::string> Warnings(const ProgramRun& run) {
    std::vector<std::string> out;
    for (const auto& line : Lines(run, "log"))
        out.push_back(line["message"].get<std::string>());
    return out;
}

int Launch(ProgramRun& run, double seconds, const Json& services = Json::object()) {
    run.Write("services.json", services.dump());
    return run.Run(
        {"--max-seconds", std::to_string(seconds), "--services", (run.dir() / "services.json").string()});
}

Json Answer(const char* answer) {
    return Json{{"loads", Json::array({Json{{"answer", answer}, {"latency", 1.0}}})}};
}

TEST(AdsStartupTest, TheMenuStartsTheMediationSdkAndEveryWaterfallLoadsAtItsStagger) {
    ProgramRun run;
    ASSERT_EQ(Launch(run, 14), 0) << run.output();
    const auto initialize = Lines(run, "mediation.initialize");
    ASSERT_EQ(initialize.size(), 1u) << run.journal();
    const double start = Lines(run, "mediation.initialized").at(0)["t"].get<double>();
    EXPECT_GT(start, initialize[0]["t"].get<double>());
    // The first unit of each of the four waterfalls: the second of a format 2 s after the first.
    const auto loads = Lines(run, "mediation.load");
    ASSERT_EQ(loads.size(), 4u) << run.journal();
    const char* units[] = {"sim-inter-a-high", "sim-rewarded-a-high", "sim-inter-b-high",
                           "sim-rewarded-b-high"};
    const double after[] = {0.0, 0.0, 2.0, 2.0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(loads[i]["unit"], units[i]);
        EXPECT_NEAR(loads[i]["t"].get<double>(), start + after[i], 0.02) << units[i];
    }
    int requested = 0, loaded = 0;
    for (const auto& event : Lines(run, "analytics.log_event")) {
        if (event["name"] == "ad_requested") ++requested;
        if (event["name"] == "ad_loaded") {
            ++loaded;
            EXPECT_GT(event["parameters"]["load_duration"].get<double>(), 0.0);
        }
    }
    EXPECT_EQ(requested, 4);
    EXPECT_EQ(loaded, 4);
    EXPECT_TRUE(Warnings(run).empty()) << run.journal();
}

TEST(AdsStartupTest, NoFillWalksTheWaterfallAndCoolsTheUnitsDown) {
    ProgramRun run;
    Json services{{"mediationAds",
                   {{"units",
                     {{"sim-inter-a-high", Answer("noFill")},
                      {"sim-inter-a-mid", Answer("noFill")},
                      {"sim-inter-a-low", Answer("noFill")}}}}}};
    ASSERT_EQ(Launch(run, 50, services), 0) << run.output();
    std::vector<std::string> walk;
    for (const auto& line : Lines(run, "mediation.load")) {
        if (line["unit"].get<std::string>().rfind("sim-inter-a", 0) == 0) walk.push_back(line["unit"]);
    }
    // Down the waterfall one no-fill at a time; after the retry pause the two cooling units are passed over
    // and the last one, always tried, is asked again.
    EXPECT_EQ(walk, (std::vector<std::string>{"sim-inter-a-high", "sim-inter-a-mid", "sim-inter-a-low",
                                              "sim-inter-a-low"}))
        << run.journal();
    const auto warnings = Warnings(run);
    ASSERT_EQ(warnings.size(), 2u) << run.journal();
    EXPECT_EQ(warnings[0].rfind(
                  "Ad unit sim-inter-a-high in cooldown from no-fill. Cooldown is 120s. Elapsed time is ", 0),
              0u);
    EXPECT_EQ(warnings[1].rfind("Ad unit sim-inter-a-mid in cooldown from no-fill. Cooldown is 60s.", 0), 0u);
}

TEST(AdsStartupTest, AUnitThatNeverAnswersIsAskedAgainAfterTheStaleAge) {
    ProgramRun run;
    Json services{
        {"mediationAds",
         {{"units", {{"sim-inter-b-high", Answer("never")}, {"sim-inter-b-low", Answer("never")}}}}}};
    ASSERT_EQ(Launch(run, 90, services), 0) << run.output();
    std::vector<double> high, low;
    for (const auto& line : Lines(run, "mediation.load")) {
        if (line["unit"] == "sim-inter-b-high") high.push_back(line["t"].get<double>());
        if (line["unit"] == "sim-inter-b-low") low.push_back(line["t"].get<double>());
    }
    // Time-out 20 s, then the low unit; it times out too and the waterfall wraps; after the 30 s pause the
    // high unit, unanswered for 70 s, is asked again.
    ASSERT_EQ(high.size(), 2u) << run.journal();
    ASSERT_EQ(low.size(), 1u) << run.journal();
    EXPECT_NEAR(low[0] - high[0], 20.0, 0.1);
    EXPECT_NEAR(high[1] - high[0], 70.0, 0.1);
    int timeouts = 0;
    for (const auto& event : Lines(run, "analytics.log_event")) {
        if (event["name"] == "ad_load_timeout") {
            ++timeouts;
            EXPECT_EQ(event["parameters"]["timeout_seconds"], 20);
        }
    }
    EXPECT_EQ(timeouts, 2);
    bool warned = false;
    for (const auto& warning : Warnings(run))
        warned = warned ||
                 warning.rfind("[Ads] No answer for interstitial ad unit sim-inter-b-high after", 0) == 0;
    EXPECT_TRUE(warned) << run.journal();
}

// The run's roadside spot with the shipped simulations: the billboard's channel plays from 3 s to 25 s after
// the SDK's start and pays at playback; the native panel finds no fill, then fills after the 30 s retry pause
// and takes the spot.
TEST(InGameAdsTest, TheRoadsSpotShowsTheBillboardWhileItsChannelPlaysThenTheNativePanel) {
    ProgramRun run;
    ASSERT_EQ(run.Run({"--scene", "Gameplay", "--autoplay", "--seed", "7", "--max-seconds", "40"}), 0)
        << run.output();
    EXPECT_EQ(Lines(run, "billboard.start").size(), 1u);
    const auto playback = Lines(run, "billboard.playback");
    const auto empty = Lines(run, "billboard.empty");
    ASSERT_EQ(playback.size(), 1u) << run.journal();
    ASSERT_EQ(empty.size(), 1u) << run.journal();
    std::vector<std::string> seen;
    std::map<std::string, double> at, paid;
    for (const auto& event : Lines(run, "analytics.log_event")) {
        const Json parameters = event.value("parameters", Json::object());
        if (event["name"] == "ad_impression") {
            if (parameters.value("ad_platform", "") != "AppLovinMAX")
                paid[parameters["ad_platform"]] = parameters["value"].get<double>();
            continue;
        }
        if (parameters.value("ad_format", "") != "intrinsic" || event["name"] == "ad_requested") continue;
        const std::string what =
            event["name"].get<std::string>() + " " + parameters["provider"].get<std::string>();
        seen.push_back(what);
        at.emplace(what, event["t"].get<double>());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"ad_load_failed GoogleMobileAds", "ad_loaded Anzu",
                                              "ad_opened Anzu", "ad_load_failed Anzu", "ad_closed Anzu",
                                              "ad_loaded GoogleMobileAds", "ad_opened GoogleMobileAds"}))
        << run.journal();
    EXPECT_NEAR(at["ad_opened Anzu"], playback[0]["t"].get<double>(), 0.05);
    EXPECT_NEAR(at["ad_closed Anzu"], empty[0]["t"].get<double>(), 0.05);
    EXPECT_GE(at["ad_opened GoogleMobileAds"] - at["ad_load_failed GoogleMobileAds"], 30.0);
    EXPECT_EQ(paid, (std::map<std::string, double>{{"Anzu", 0.0035}, {"GoogleMobileAds", 0.0018}}));
}

// The revive by video through the whole program: the shipped mediation simulation fills the rewarded unit,
// the bot plays the last stage and goes down with no gems to pay, and a scripted finger taps the death
// screen's video button as soon as it shows.
TEST(AdsReviveTest, TheRevivesVideoIsShownAndTheCarIsBackOneFrameAfterItCloses) {
    ProgramRun run;
    run.Write("data/brimvale.es3", R"({"tutorial": {"__type": "int", "value": 100}})");
    std::string script;
    for (int i = 8; i <= 4 * 120; ++i)
        script += R"({"t": )" + std::to_string(i * 0.25) +
                  R"(, "action": "tap", "path": "GUIGP/TelaMorto/TelaContinue/BotaoAd"})" + "\n";
    run.Write("script.jsonl", script);
    // A short video: the death screen's countdown runs on while it plays (the simulation does not pause the
    // game as a phone would).
    const std::string shortVideo =
        R"({"shows": [{"answer": "display", "reward": "during", "watchSeconds": 2}]})";
    run.Write("services.json", R"({"mediationAds": {"units": {"sim-rewarded-a-high": )" + shortVideo +
                                   R"(, "sim-rewarded-b-high": )" + shortVideo + "}}}");
    ASSERT_EQ(run.Run({"--scene", "Gameplay", "--mode", "Normal", "--stage", "30", "--autoplay", "--seed",
                       "7", "--max-seconds", "130", "--script", (run.dir() / "script.jsonl").string(),
                       "--services", (run.dir() / "services.json").string()}),
              0)
        << run.output();
    const auto shows = Lines(run, "mediation.show");
    ASSERT_EQ(shows.size(), 1u) << run.journal();
    EXPECT_EQ(shows[0]["placement"], "resurrect");
    double opened = -1, closed = -1, back = -1;
    for (const auto& event : Lines(run, "analytics.log_event")) {
        const Json parameters = event.value("parameters", Json::object());
        if (event["name"] == "ad_opened" && parameters.value("ad_format", "") == "rewarded")
            opened = event["t"].get<double>();
        if (event["name"] == "ad_closed" && parameters.value("ad_format", "") == "rewarded")
            closed = event["t"].get<double>();
        if (event["name"] == "continue_accept" && parameters.value("currency_type", "") == "video")
            back = event["t"].get<double>();
    }
    ASSERT_GT(opened, 0.0) << run.journal();
    ASSERT_GT(closed, opened);
    EXPECT_NEAR(back - closed, 1.0 / 60.0, 0.002) << "the car is back one frame after the close";
}

// The post-run video through the program: a run quit from its quit dialog brings the player back to the menu,
// whose settlement offers the video (the shipped simulation has a rewarded video ready); a scripted finger
// taps the offer's button while it shows, watches the video and collects.
// A player past the tutorial on stage 4 with empty wallets, and a script that plays a run, quits it from its
// quit dialog back to the menu (whose settlement then makes its offer) and taps the offer's button from 16 s
// on, `taps` times a quarter second apart.
void QuitARunToTheOffer(ProgramRun& run, int taps) {
    run.Write("data/brimvale.es3", R"({"tutorial": {"__type": "int", "value": 100},
        "gasolina": {"__type": "int", "value": 5}, "faseAtual": {"__type": "int", "value": 4},
        "ouro": {"__type": "int", "value": 0}, "gemas": {"__type": "int", "value": 0},
        "droneCells": {"__type": "int", "value": 0}})");
    std::string script = R"({"t": 10, "action": "tap", "path": "Menu/Paginas/Telas/Corrida/Conteudo/Jogar"}
{"t": 13.5, "action": "touch_began", "x": 768, "y": 1500}
{"t": 14, "action": "touch_ended", "x": 768, "y": 1500}
{"t": 14.5, "action": "back"}
{"t": 15.5, "action": "tap", "path": "GUIGP/TelaSair/ContainerSair/BotaoMenu"}
)";
    for (int i = 0; i < taps; ++i)
        for (const char* tela : {"Ouro", "Gemas", "Drone", "Bau"})
            script += R"({"t": )" + std::to_string(16.0 + i * 0.25) +
                      R"(, "action": "tap", "path": "Menu/Rewarded)" + tela + R"(/Container/Botao"})" + "\n";
    run.Write("script.jsonl", script);
}

int RunWith(ProgramRun& run, const Json& services, double seconds) {
    run.Write("services.json", services.dump());
    return run.Run({"--seed", "3", "--max-seconds", std::to_string(seconds), "--script",
                    (run.dir() / "script.jsonl").string(), "--services",
                    (run.dir() / "services.json").string()});
}

const Json kShortVideo =
    Json::parse(R"({"shows": [{"answer": "display", "reward": "during", "watchSeconds": 2}]})");

TEST(AdsPostRunTest, TheOffersVideoIsShownAtGameOverAndItsPrizeIsCollectedIntoTheWallet) {
    ProgramRun run;
    // The first tap asks for the video, the first one after the video collects.
    QuitARunToTheOffer(run, 4 * 12);
    const Json services{
        {"mediationAds",
         {{"units", {{"sim-rewarded-a-high", kShortVideo}, {"sim-rewarded-b-high", kShortVideo}}}}}};
    ASSERT_EQ(RunWith(run, services, 32), 0) << run.output();

    const auto offers = Lines(run, "analytics.log_event");
    std::string type;
    for (const auto& e : offers)
        if (e["name"] == "offer_end_battle_show") type = e["parameters"]["type"];
    ASSERT_FALSE(type.empty()) << run.journal();
    const auto shows = Lines(run, "mediation.show");
    ASSERT_EQ(shows.size(), 1u) << run.journal();
    EXPECT_EQ(shows[0]["placement"], "Game_Over");
    double closed = -1;
    for (const auto& e : offers)
        if (e["name"] == "ad_closed" && e["parameters"].value("ad_format", "") == "rewarded")
            closed = e["t"].get<double>();
    ASSERT_GT(closed, shows[0]["t"].get<double>());
    // The collect view slides in with its sound as soon as the video has paid, in the frame of its close.
    double collectView = -1;
    for (const auto& e : Lines(run, "audio.play"))
        if (e["clip"] == "woosh" && e["t"].get<double>() >= closed && collectView < 0) collectView = e["t"];
    EXPECT_NEAR(collectView, closed, 1.0 / 60.0 + 0.002) << run.journal();
    bool saved = false;
    for (const auto& e : Lines(run, "save_written"))
        saved = saved || e["t"].get<double>() > collectView;
    EXPECT_TRUE(saved);

    // The prize is in the save: the gold offer on stage 4 pays at least 100 + 100 x 4 / 2.
    const Json save = Json::parse(run.Read("data/brimvale.es3"));
    const std::map<std::string, std::vector<std::pair<const char*, int>>> minimum{
        {"gold", {{"ouro", 300}}},
        {"gems", {{"gemas", 5}}},
        {"drone_currency", {{"droneCells", 5}}},
        {"chest", {{"ouro", 200}, {"gemas", 5}, {"droneCells", 5}}}};
    ASSERT_TRUE(minimum.count(type)) << type;
    for (const auto& [key, least] : minimum.at(type))
        EXPECT_GE(save[key]["value"].get<int>(), least) << key << " after a " << type << " offer";
}

// With the search on and nothing ready at the tap (no rewarded video, no interstitial to stand in for one),
// the menu's search panel polls every half second of real time and finds the video that fills 7.2 s after the
// tap at its fifteenth poll.
TEST(AdsPostRunTest, TheSearchPanelFindsAVideoThatFillsLateAtItsNextPoll) {
    ProgramRun run;
    QuitARunToTheOffer(run, 1);
    // The high rewarded unit is asked at 7.03 s, when the menu first starts; it fills 16.17 s later, 7.2 s
    // after the tap at 16 s. The interstitials never answer.
    Json late = kShortVideo;
    late["loads"] = Json::array({Json{{"answer", "fill"}, {"latency", 16.17}}});
    const Json never{{"loads", Json::array({Json{{"answer", "never"}}})}};
    const Json services{{"remoteConfig", {{"values", {{"rewarded_ad_search_enabled", true}}}}},
                        {"mediationAds",
                         {{"units",
                           {{"sim-rewarded-a-high", late},
                            {"sim-rewarded-b-high", late},
                            {"sim-inter-a-high", never},
                            {"sim-inter-b-high", never}}}}}};
    ASSERT_EQ(RunWith(run, services, 30), 0) << run.output();

    double tap = -1, filled = -1;
    for (const auto& e : Lines(run, "analytics.log_event")) {
        if (e["name"] == "offer_end_battle_accept") tap = e["t"];
        if (e["name"] == "ad_loaded" && e["parameters"].value("ad_format", "") == "rewarded" && filled < 0)
            filled = e["t"];
    }
    ASSERT_GT(tap, 0.0) << run.journal();
    EXPECT_NEAR(filled - tap, 7.2, 0.05);
    const auto shows = Lines(run, "mediation.show");
    ASSERT_EQ(shows.size(), 1u) << run.journal();
    EXPECT_EQ(shows[0]["placement"], "Game_Over");
    EXPECT_EQ(shows[0]["format"], "REWARDED");
    EXPECT_NEAR(shows[0]["t"].get<double>() - tap, 7.5, 1.0 / 60.0 + 0.002);
}

}  // namespace
