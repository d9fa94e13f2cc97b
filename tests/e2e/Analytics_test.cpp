/*
 * Launches the whole program for three seconds under a set clock and checks the analytics start-up
 * by what it leaves behind: the journal's JSON lines and the files in the run's data folder. Each
 * test writes a services file, runs the program through Launch, then filters the journal by kind.
 * Launching one ProgramRun twice carries the saved data over, which is how the session and event
 * counts are seen to grow.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "ProgramRun.h"

using Json = nlohmann::ordered_json;

namespace {

// Keeps journal order, so an index into the result means "the nth such line". A line that isn't
// valid JSON throws and fails the test.
std::vector<Json> Lines(const ProgramRun& run, const std::string& kind) {
    std::vector<Json> out;
    for (const auto& line : run.journalLines()) {
        Json json = Json::parse(line);
        if (json["kind"] == kind) out.push_back(std::move(json));
    }
    return out;
}

// The value a user property was last set to on the analytics service, or null.
Json UserProperty(const ProgramRun& run, const std::string& name) {
    // Later matches overwrite earlier ones; a property never set stays null, which equals no
    // expected string.
    Json value;
    for (const auto& line : Lines(run, "analytics.set_user_property")) {
        if (line["name"] == name) value = line["value"];
    }
    return value;
}

int Launch(ProgramRun& run, const std::string& clock, const std::string& services = "{}") {
    run.Write("services.json", services);
    return run.Run(
        {"--clock", clock, "--max-seconds", "3", "--services", (run.dir() / "services.json").string()});
}

TEST(AnalyticsStartupTest, EachLaunchCountsASessionAndSendsItAsSignalsAndUserProperties) {
    ProgramRun run;
    ASSERT_EQ(Launch(run, "2026-01-01T12:00:00Z"), 0) << run.output();
    // Compared as raw text, so key order and spacing count as well as the values.
    EXPECT_EQ(run.Read("data/SessionSaveData.json"), R"({"InstallUnixSeconds":1767268800,"SessionCount":1})");
    auto signals = Lines(run, "custom_signals.set");
    ASSERT_EQ(signals.size(), 1u) << run.journal();
    EXPECT_EQ(signals[0]["signals"], R"({"days_since_install":0,"session_count":1})");
    EXPECT_EQ(UserProperty(run, "days_since_install"), "0");
    EXPECT_EQ(UserProperty(run, "session_count"), "1");
    EXPECT_EQ(Lines(run, "attribution.set_global_property").size(), 2u);
    EXPECT_TRUE(Lines(run, "log").empty()) << run.journal();

    // A day and a bit later, in the same data folder.
    ASSERT_EQ(Launch(run, "2026-01-02T13:00:00Z"), 0) << run.output();
    // 25 hours have passed, so the whole days are 90000 / 86400 = 1, while the install time stays
    // that of the first launch.
    EXPECT_EQ(run.Read("data/SessionSaveData.json"), R"({"InstallUnixSeconds":1767268800,"SessionCount":2})");
    // Index 0 already holds session 2: the journal covers just the latest launch, unlike the data
    // folder.
    EXPECT_EQ(Lines(run, "custom_signals.set").at(0)["signals"],
              R"({"days_since_install":1,"session_count":2})");
    EXPECT_EQ(UserProperty(run, "session_count"), "2");
}

TEST(AnalyticsStartupTest, TheCountFileKeepsLifetimeCountsAcrossLaunches) {
    ProgramRun run;
    ASSERT_EQ(Launch(run, "2026-01-01T12:00:00Z"), 0) << run.output();
    // The instance id is reported once per launch: to the attribution client, never to the analytics service.
    auto sent = Lines(run, "attribution.event");
    ASSERT_EQ(sent.size(), 1u) << run.journal();
    EXPECT_EQ(sent[0]["name"], "firebase_id");
    EXPECT_TRUE(sent[0]["parameters"].contains("analytics_id"));
    for (const auto& line : Lines(run, "analytics.log_event"))
        EXPECT_NE(line["name"], "firebase_id");
    EXPECT_EQ(run.Read("data/Zendrel.Analytics.eventCount.data"), R"({"firebase_id":1.0})");

    ASSERT_EQ(Launch(run, "2026-01-01T13:00:00Z"), 0) << run.output();
    EXPECT_EQ(run.Read("data/Zendrel.Analytics.eventCount.data"), R"({"firebase_id":2.0})");
}

TEST(AnalyticsStartupTest, ARemotelyEnabledAttributionForwardingSignalsTheCampaignAndFetchesAgain) {
    // The settings value is itself JSON inside a string, hence the escaped quotes.
    const std::string services = R"({
        "remoteConfig": {"values": {"AnalyticsSettingsSingular": "{\"SetAttributionDataAsFirebaseCustomSignal\": true}"}},
        "attribution": {"attribution": {"network": "Organic", "clicks": 2}, "answerAfter": 1}})";
    // Two separate runs, because a second launch in one folder would count session 2 and the
    // journals would differ.
    ProgramRun run, again;
    ASSERT_EQ(Launch(run, "2026-01-01T12:00:00Z", services), 0) << run.output();
    EXPECT_EQ(UserProperty(run, "sin_network"), "Organic");
    EXPECT_EQ(UserProperty(run, "sin_clicks"), "2");
    auto signals = Lines(run, "custom_signals.set");
    ASSERT_EQ(signals.size(), 2u) << run.journal();
    // The first set carries the session signals, the second the campaign, with the numeric 2 sent
    // as text.
    EXPECT_EQ(signals[1]["signals"], R"({"sin_clicks":"2","sin_network":"Organic"})");
    auto fetches = Lines(run, "remote_config.fetch");
    ASSERT_EQ(fetches.size(), 2u) << run.journal();
    // A zero cache age keeps the second fetch from being answered by the first one's cached
    // values.
    EXPECT_EQ(fetches[1]["minimumCacheAgeSeconds"].get<double>(), 0.0);

    ASSERT_EQ(Launch(again, "2026-01-01T12:00:00Z", services), 0) << again.output();
    EXPECT_EQ(run.journal(), again.journal());
}

}  // namespace
