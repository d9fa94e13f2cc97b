/*
 * Runs the built headless program in a temporary folder and judges its notifications, sign-in and
 * rating prompt from the journal it leaves, one JSON object to a line, and from the files under
 * data. A test first plants the save, script or services file it needs, then runs the program,
 * stops unless the exit code is 0, and filters the parsed journal by kind. The folder lasts as
 * long as its ProgramRun, so a second Run on the same object plays the next launch on the same
 * device, while a new object plays a new install.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"
#include "engine/text/DateTime.h"

namespace {

using Json = nlohmann::ordered_json;

// The order counts: the first test appends this list to its expected names and compares it with
// the registrations in journal order.
const std::vector<std::string> kProviderChannels = {
    "notifBauFree",  "notifBauGema", "notifGasol", "notifMissao", "specialOfferNotification",
    "notifTemporada"};

// Reads the journal file afresh on each call, so the result belongs to the latest run. A missing
// journal gives an empty vector, while a line that is not JSON throws and fails the test.
std::vector<Json> Lines(const ProgramRun& run) {
    std::vector<Json> out;
    for (const auto& line : run.journalLines())
        out.push_back(Json::parse(line));
    return out;
}

// Keeps journal order, which callers rely on when they index the result. A line without a kind
// compares as null and is left out.
std::vector<Json> Kind(const ProgramRun& run, const std::string& kind) {
    std::vector<Json> out;
    for (auto& line : Lines(run))
        if (line["kind"] == kind) out.push_back(line);
    return out;
}

// Ticks of the headless clock's start (2026-01-01 12:00 UTC) plus some hours.
int64_t TicksIn(double hours) {
    // For example, 0.45 hours gives 12:27 on the same day and 60 hours gives midnight at the start
    // of 4 January.
    return engine::DateTime(2026, 1, 1, 12, 0, 0, engine::DateTimeKind::Utc).AddHours(hours).Ticks();
}

TEST(NotificationsTest, AStartRegistersTheChannelsAndAsksForThePermissionOnce) {
    ProgramRun run;
    ASSERT_EQ(run.Run({"--max-seconds", "6"}), 0) << run.output();
    const auto deleted = Kind(run, "notifications.delete_channel");
    ASSERT_EQ(deleted.size(), 1u) << run.journal();
    EXPECT_EQ(deleted[0]["id"], "default_channel_id");
    std::vector<std::string> registered;
    for (const auto& line : Kind(run, "notifications.register_channel"))
        registered.push_back(line["id"]);
    // The same default channel is expected twice, ahead of the six provider channels, so eight
    // registrations in all. Duplicates are kept because the vectors are compared element by
    // element.
    std::vector<std::string> expected{"default_channel", "default_channel"};
    expected.insert(expected.end(), kProviderChannels.begin(), kProviderChannels.end());
    EXPECT_EQ(registered, expected);
    ASSERT_EQ(Kind(run, "notifications.request_permission").size(), 1u);
    EXPECT_EQ(Kind(run, "notifications.request_permission_answered").at(0)["granted"], true);

    // The device remembers the answer.
    ASSERT_EQ(run.Run({"--max-seconds", "4"}), 0) << run.output();
    EXPECT_TRUE(Kind(run, "notifications.request_permission").empty());
}

TEST(NotificationsTest, LeavingTheGameSchedulesTheProvidersThenRemindersClearOfThem) {
    ProgramRun run;
    // The two times are set from the headless clock's start, so the delays asserted below do not
    // depend on the day the test runs. The fuel time is 27 minutes ahead and the mission time is
    // two and a half days ahead.
    const Json save{{"tutorial", {{"__type", "int"}, {"value", 100}}},
                    {"gasolina", {{"__type", "int"}, {"value", 3}}},
                    {"tempoGasolina", {{"__type", "DateTime"}, {"value", {{"ticks", TicksIn(0.45)}}}}},
                    {"tempoNovaMissao", {{"__type", "DateTime"}, {"value", {{"ticks", TicksIn(60)}}}}}};
    run.Write("data/brimvale.es3", save.dump());
    // The pause at 2 s and the resume at 3 s both fall before the 4 s limit, so the run also goes
    // through a quit while in the foreground.
    run.Write("script.jsonl", R"({"t": 2.0, "action": "pause"})"
                              "\n"
                              R"({"t": 3.0, "action": "resume"})"
                              "\n");
    ASSERT_EQ(
        run.Run({"--scene", "Menu", "--script", (run.dir() / "script.jsonl").string(), "--max-seconds", "4"}),
        0)
        << run.output();

    // Pass by pass: what each cancel_all is followed by.
    std::vector<std::vector<Json>> passes;
    // The journal is cut into groups: each cancel_all opens a new one and the schedules after it
    // join the newest. A schedule before the first cancel_all is passed over, since there is no
    // group to add it to.
    for (const auto& line : Lines(run)) {
        if (line["kind"] == "notifications.cancel_all") passes.emplace_back();
        if (line["kind"] == "notifications.schedule" && !passes.empty()) passes.back().push_back(line);
    }
    // Stops here on any other count, because the checks below index all four passes.
    ASSERT_EQ(passes.size(), 4u) << run.journal();  // start, pause, resume, quit
    EXPECT_TRUE(passes[0].empty());

    const auto& pause = passes[1];
    std::vector<double> providers;
    size_t reminders = 0;
    for (const auto& n : pause) {
        const bool reminder = n["group"] == "genericNotifications";
        if (!reminder) {
            // A provider's notification that turns up after a reminder finds the count above zero
            // and fails, which is how the order is tested.
            EXPECT_EQ(reminders, 0u) << "the providers' notifications come first";
            // The delay is journaled in seconds and kept here in hours, so 1620 s becomes 0.45.
            providers.push_back(n["delay"].get<double>() / 3600.0);
            EXPECT_EQ(n["channelRegistered"], true) << n.dump();
            continue;
        }
        ++reminders;
        EXPECT_EQ(n["channel"], "default_channel");
        // The provider list is already complete at the first reminder, given the order checked
        // above, so each reminder is measured against all of the providers. A gap of exactly two
        // hours also fails.
        for (double p : providers)
            EXPECT_GT(std::abs(n["delay"].get<double>() / 3600.0 - p), 2.0) << n.dump();
    }
    // Fuel (3 units, full in 27 min), the mission in 60 h and the season's end on Sunday 11:00 (71 h).
    ASSERT_EQ(providers.size(), 3u) << run.journal();
    // The pause comes 2 s into the run, which takes about 0.0006 h off the delay, well within the
    // tolerance of 0.01.
    EXPECT_NEAR(providers[0], 0.45, 0.01);
    EXPECT_EQ(pause[0]["channel"], "notifGasol");
    EXPECT_EQ(pause[0]["text"], "⛽ Your tank is full again. Time to hit the road! ⛽");
    // 3 d sits within 2 h of the season's end: seven of the eight remain.
    EXPECT_EQ(reminders, 7u);

    // Back in the foreground only the mission stays.
    ASSERT_EQ(passes[2].size(), 1u) << run.journal();
    EXPECT_EQ(passes[2][0]["channel"], "notifMissao");
    // And leaving again schedules everything once more.
    EXPECT_EQ(passes[3].size(), pause.size());

    // The device keeps what the last pass scheduled.
    const Json device = Json::parse(run.Read("data/local-notifications.json"));
    // The run ends on the quit pass, so the pending list holds its ten entries and nothing left
    // over from the pause.
    EXPECT_EQ(device["pending"].size(), pause.size());
}

// The menu opens about 6 s after the start (the trusted clock's wait); the sign-in starts there.
TEST(NotificationsTest, ANewInstallSignsInOnceAndARefusalIsRememberedAtTheNextLaunch) {
    {
        // The block ends this ProgramRun and its folder before the refusal case below starts on a
        // folder of its own, with no earlier sign-in remembered.
        ProgramRun run;
        ASSERT_EQ(run.Run({"--max-seconds", "8"}), 0) << run.output();
        EXPECT_EQ(Kind(run, "gamesService.sign_in").size(), 1u) << run.journal();
        int userIds = 0;
        // Each comparison adds 1 when the name matches and 0 otherwise.
        for (const auto& e : Kind(run, "analytics.log_event"))
            userIds += e["name"] == "user_ids";
        EXPECT_EQ(userIds, 1);
        ASSERT_EQ(run.Run({"--max-seconds", "8"}), 0) << run.output();
        EXPECT_TRUE(Kind(run, "gamesService.sign_in").empty()) << "signed in since the first launch";
    }
    ProgramRun run;
    // The services file makes the sign-in fail as canceled. Both launches below are given the same
    // file, so an empty journal the second time comes from the remembered refusal and not from a
    // different answer.
    run.Write("services.json",
              R"({"gamesService": {"signIn": {"outcome": "failure", "status": "Canceled"}}})");
    const std::string services = (run.dir() / "services.json").string();
    ASSERT_EQ(run.Run({"--services", services, "--max-seconds", "8"}), 0) << run.output();
    EXPECT_EQ(Kind(run, "gamesService.sign_in").size(), 1u);
    const Json prefs = Json::parse(run.Read("data/prefs.json"));
    // The refusal must reach the preferences file, as the next launch is a new process and shares
    // only the folder.
    EXPECT_EQ(prefs["negouGPGS"]["value"], 1) << prefs.dump();
    ASSERT_EQ(run.Run({"--services", services, "--max-seconds", "8"}), 0) << run.output();
    EXPECT_TRUE(Kind(run, "gamesService.sign_in").empty());
}

// A player past the tutorial clears stage 1 with the bot; the menu asks for a rating before it pays. The
// first run finds when the question comes up; the second taps Rate then, and the bot closes the dialog while
// the store's page is still up.
TEST(NotificationsTest, AfterAGoodRunTheMenuAsksForARatingAndRateGoesToTheStore) {
    const std::string save = R"({"tutorial": {"__type": "int", "value": 100}})";
    // The number of seconds must stay last, because the second run replaces the final element with
    // a shorter limit.
    const std::vector<std::string> args{"--autoplay", "--seed", "7", "--max-seconds", "240"};
    // Minus one means no rating event has been seen yet. Only the first one sets the time, which
    // is when the question appeared.
    double shown = -1;
    {
        ProgramRun run;
        run.Write("data/brimvale.es3", save);
        ASSERT_EQ(run.Run(args), 0) << run.output();
        std::vector<std::string> ratings;
        for (const auto& e : Kind(run, "analytics.log_event")) {
            const std::string name = e["name"];
            // Searching backwards from position 0 can match only at the start, so this tests for
            // the prefix.
            if (name.rfind("rating_", 0) != 0) continue;
            if (shown < 0) shown = e["t"].get<double>();
            ratings.push_back(name + " " + std::to_string(e["parameters"]["impression_number"].get<int>()));
        }
        // The bot closes the question: a no.
        ASSERT_GE(ratings.size(), 2u) << run.journal();
        EXPECT_EQ(ratings[0], "rating_impression 1");
        EXPECT_EQ(ratings[1], "rating_no 1");
    }
    // A new folder with the same save, seed and bot should bring the question up at the same
    // moment as before, which is what makes the measured time usable for the tap.
    ProgramRun run;
    run.Write("data/brimvale.es3", save);
    run.Write("script.jsonl", R"({"t": )" + std::to_string(shown + 1.0) +
                                  R"(, "action": "tap", "path": "Menu/Prompt/Container/Tela/Rate/Avaliar"})"
                                  "\n");
    std::vector<std::string> withScript = args;
    // If the question came up at 95.3 s, the tap falls at 96.3 s and the run ends at 105 s,
    // leaving time for the store flow without playing the full 240 s.
    withScript.back() = std::to_string(static_cast<int>(shown) + 10);
    withScript.insert(withScript.end(), {"--script", (run.dir() / "script.jsonl").string()});
    ASSERT_EQ(run.Run(withScript), 0) << run.output();
    std::vector<std::string> flow;
    for (const auto& line : Lines(run)) {
        const std::string kind = line["kind"];
        // Events of different kinds go into one list in journal order, so the comparison below
        // checks their sequence as well as their presence. A rating_no from the bot closing the
        // dialog would appear here and fail it.
        if (kind == "review.request" || kind == "review.launch") flow.push_back(kind);
        if (kind == "analytics.log_event" && std::string(line["name"]).rfind("rating_", 0) == 0)
            flow.push_back(line["name"]);
    }
    EXPECT_EQ(flow, (std::vector<std::string>{"rating_impression", "rating_yes", "review.request",
                                              "review.launch"}))
        << run.journal();
    const Json prefs = Json::parse(run.Read("data/prefs.json"));
    EXPECT_EQ(prefs["inAppReview_DidPlayerReview"]["value"], 1) << prefs.dump();
}

}  // namespace
