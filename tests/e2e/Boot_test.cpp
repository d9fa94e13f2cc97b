#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "game/foundation/LoopbackTimeServer.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr double kFrame = 1.0 / 60.0;

std::vector<Json> Lines(const ProgramRun& run, const std::string& kind) {
    std::vector<Json> out;
    for (const auto& line : run.journalLines()) {
        Json json = Json::parse(line);
        if (json["kind"] == kind) out.push_back(std::move(json));
    }
    return out;
}

// The trusted-time requests, in order.
std::vector<Json> Heads(const ProgramRun& run) {
    std::vector<Json> heads;
    for (auto& line : Lines(run, "http")) {
        if (line["method"] == "HEAD") heads.push_back(std::move(line));
    }
    return heads;
}

// When the gate started (it asks for the consent update at once) and when "Menu" came up.
struct Boot {
    double gate = -1.0;
    std::optional<double> menu;
};
Boot Times(const ProgramRun& run) {
    Boot boot;
    auto updates = Lines(run, "consent.update");
    EXPECT_EQ(updates.size(), 1u) << run.journal();
    if (!updates.empty()) boot.gate = updates[0]["t"];
    for (const auto& loaded : Lines(run, "scene_loaded")) {
        if (loaded["scene"] == "Menu") {
            EXPECT_FALSE(boot.menu) << "the menu came up twice";
            boot.menu = loaded["t"].get<double>();
        }
    }
    return boot;
}

int RunWith(ProgramRun& run, const Json& services, std::vector<std::string> args) {
    run.Write("services.json", services.dump());
    args.insert(args.end(), {"--services", (run.dir() / "services.json").string()});
    return run.Run(args);
}

TEST(BootTest, WithoutATimeServerTheMenuOpensAfterSixSecondsAndTheClockRetriesEvery30) {
    ProgramRun run, again;
    ASSERT_EQ(run.Run({"--max-seconds", "65"}), 0) << run.output();
    const Boot boot = Times(run);
    ASSERT_TRUE(boot.menu) << run.journal();
    EXPECT_NEAR(*boot.menu - boot.gate, 6.0, 2 * kFrame);

    const auto heads = Heads(run);
    ASSERT_EQ(heads.size(), 3u) << run.journal();
    for (const auto& head : heads) {
        EXPECT_EQ(head["url"], "https://www.google.com/");
        EXPECT_EQ(head["result"], "ConnectionError");
    }
    EXPECT_LT(heads[0]["t"].get<double>(), boot.gate + 3 * kFrame);
    EXPECT_NEAR(heads[1]["t"].get<double>() - heads[0]["t"].get<double>(), 30.0, 3 * kFrame);
    EXPECT_NEAR(heads[2]["t"].get<double>() - heads[1]["t"].get<double>(), 30.0, 3 * kFrame);

    // The consent flow ran to its end before the menu: update, then the form.
    ASSERT_EQ(Lines(run, "consent.form_answered").size(), 1u);
    EXPECT_LT(Lines(run, "consent.form_answered")[0]["t"].get<double>(), *boot.menu);

    ASSERT_EQ(again.Run({"--max-seconds", "65"}), 0) << again.output();
    EXPECT_EQ(run.journal(), again.journal());
}

TEST(BootTest, WithAnInstantTimeServerTheMenuOpensAfterThreeSecondsAndTheClockRechecksEvery10Minutes) {
    const Json services = {{"http",
                            {{"answers",
                              {{{"url", "https://www.google.com/"},
                                {"method", "HEAD"},
                                {"status", 200},
                                {"headers", {{"Date", "Thu, 01 Jan 2026 12:00:05 GMT"}}}}}}}}};
    ProgramRun run;
    ASSERT_EQ(RunWith(run, services, {"--max-seconds", "1250"}), 0) << run.output();
    const Boot boot = Times(run);
    ASSERT_TRUE(boot.menu) << run.journal();
    EXPECT_NEAR(*boot.menu - boot.gate, 3.0, 2 * kFrame);
    EXPECT_GE(*boot.menu - boot.gate, 3.0 - 1e-9);

    const auto heads = Heads(run);
    ASSERT_EQ(heads.size(), 3u) << run.journal();
    for (const auto& head : heads)
        EXPECT_EQ(head["result"], "Success");
    EXPECT_NEAR(heads[1]["t"].get<double>() - heads[0]["t"].get<double>(), 600.0, 3 * kFrame);
    EXPECT_NEAR(heads[2]["t"].get<double>() - heads[1]["t"].get<double>(), 600.0, 3 * kFrame);
}

// A time server that takes the request and never answers: the request times out at its own 5 s, the gate
// lets the menu in at its 6 s, and the clock asks again 30 s after the time-out.
TEST(BootTest, AHangingTimeServerTimesOutAfterFiveSecondsAndIsAskedAgainThirtySecondsLater) {
    const Json services = {
        {"http", {{"answers", {{{"url", "https://www.google.com/"}, {"method", "HEAD"}, {"never", true}}}}}}};
    ProgramRun run;
    ASSERT_EQ(RunWith(run, services, {"--max-seconds", "50"}), 0) << run.output();
    const Boot boot = Times(run);
    ASSERT_TRUE(boot.menu) << run.journal();
    EXPECT_NEAR(*boot.menu - boot.gate, 6.0, 2 * kFrame);
    const auto heads = Heads(run);
    ASSERT_EQ(heads.size(), 2u) << run.journal();
    for (const auto& head : heads)
        EXPECT_EQ(head["result"], "Timeout");
    EXPECT_NEAR(heads[0]["t"].get<double>() - boot.gate, 5.0, 3 * kFrame);
    // Journaled as each exchange ends: the second went out 30 s after the first timed out.
    EXPECT_NEAR(heads[1]["t"].get<double>() - heads[0]["t"].get<double>(), 30.0 + 5.0, 3 * kFrame);
}

TEST(BootTest, ALoopbackTimeServerIsAskedWithARealHeadRequest) {
    LoopbackTimeServer server("Thu, 01 Jan 2026 12:00:05 GMT");
    ProgramRun run;
    ASSERT_EQ(
        RunWith(run, {{"serverTime", {{"url", server.Url()}}}}, {"--network", "real", "--max-seconds", "8"}),
        0)
        << run.output();
    EXPECT_GE(server.Heads(), 1);
    const auto heads = Heads(run);
    ASSERT_FALSE(heads.empty()) << run.journal();
    EXPECT_EQ(heads[0]["url"], server.Url());
    EXPECT_EQ(heads[0]["result"], "Success");
    EXPECT_EQ(heads[0]["status"], 200);

    // The menu waits at least 3 s, then for the answer, but never past 6 s. The answer's game time depends on
    // how fast the machine runs frames, so the expected opening is computed from it.
    const Boot boot = Times(run);
    ASSERT_TRUE(boot.menu) << run.journal();
    const double answered = heads[0]["t"].get<double>() - boot.gate;
    const double expected = std::max(3.0, std::min(answered, 6.0));
    EXPECT_GE(*boot.menu - boot.gate, 3.0 - 1e-9);
    EXPECT_NEAR(*boot.menu - boot.gate, expected, 3 * kFrame);
}

}  // namespace
