/*
 * Runs the whole program against input it cannot use, a consent service that never answers or JSON
 * nested too deep, and judges it by exit code, output and journal. Each test writes its files
 * before Run and reads the journal after it. Lines parses that journal and picks out one kind of
 * entry, and both MenuAt and Logged search what it returns.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

std::vector<Json> Lines(const ProgramRun& run, const std::string& kind) {
    std::vector<Json> out;
    for (const auto& line : run.journalLines()) {
        Json json = Json::parse(line);
        // Since json is not const, [] on an entry without a kind inserts null, which equals no
        // string, so the entry is passed over.
        if (json["kind"] == kind) out.push_back(std::move(json));
    }
    return out;
}

std::optional<double> MenuAt(const ProgramRun& run) {
    for (const auto& loaded : Lines(run, "scene_loaded")) {
        if (loaded["scene"] == "Menu") return loaded["t"].get<double>();
    }
    return std::nullopt;
}

bool Logged(const ProgramRun& run, const std::string& fragment) {
    for (const auto& line : Lines(run, "log")) {
        if (line["message"].get<std::string>().find(fragment) != std::string::npos) return true;
    }
    return false;
}

// The time server answers at once, so only the consent service can hold the menu back.
Json InstantTimeServer() {
    return {{"http",
             {{"answers",
               {{{"url", "https://www.google.com/"},
                 {"method", "HEAD"},
                 {"status", 200},
                 {"headers", {{"Date", "Thu, 01 Jan 2026 12:00:05 GMT"}}}}}}}}};
}

TEST(BadInputTest, AConsentServiceThatNeverAnswersStillReachesTheMenu) {
    for (const char* step : {"update", "form"}) {
        SCOPED_TRACE(step);
        Json services = InstantTimeServer();
        // The loop's step is the key itself, so one pass holds up the consent update and the other
        // the form.
        services["consent"] = {{"formRequired", true}, {step, {{"outcome", "never"}}}};
        ProgramRun run;
        run.Write("services.json", services.dump());
        ASSERT_EQ(run.Run({"--max-seconds", "8", "--services", (run.dir() / "services.json").string()}), 0)
            << run.output();
        const auto menu = MenuAt(run);
        ASSERT_TRUE(menu) << run.journal();
        // The run lasts 8 s, so the menu has to open at least a second before the end.
        EXPECT_LT(*menu, 7.0);
        EXPECT_TRUE(Logged(run, "going on as a refusal")) << run.journal();
    }
}

TEST(BadInputTest, ARemoteConfigurationCacheNestedFarTooDeepIsDroppedAndTheGameStarts) {
    ProgramRun run;
    // The brackets balance, so the text is well-formed JSON and its depth is the only thing to
    // object to.
    run.Write("data/remote_config_sim.json",
              "{\"fetched\": " + std::string(150000, '[') + std::string(150000, ']') + "}");
    ASSERT_EQ(run.Run({"--max-seconds", "7"}), 0) << run.output().substr(0, 2000);
    EXPECT_TRUE(MenuAt(run)) << run.journal().substr(0, 4000);
    EXPECT_TRUE(Logged(run, "nested deeper than 128")) << run.journal().substr(0, 4000);
}

TEST(BadInputTest, AServicesFileNestedFarTooDeepIsAUsageErrorThatSaysSo) {
    ProgramRun run;
    run.Write("services.json", "{\"consent\": " + std::string(5000, '[') + std::string(5000, ']') + "}");
    EXPECT_EQ(run.Run({"--services", (run.dir() / "services.json").string()}), 2);
    EXPECT_NE(run.output().find("nested deeper than 128"), std::string::npos) << run.output().substr(0, 2000);
    // The refusal has to come before the program creates its data folder.
    EXPECT_FALSE(fs::exists(run.dataDir()));
}

}  // namespace
