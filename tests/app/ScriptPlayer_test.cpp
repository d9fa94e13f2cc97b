/*
 * Checks how a script of JSON lines is turned into timed actions, and how a player then carries
 * them out. A parse is judged by its result alone: a list of actions with an empty error, or an
 * error that names the line at fault. The player gets its time and its tap callback from the test
 * through Update, so no window or real clock takes part. The times rise from call to call, as a
 * running clock's would.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScriptPlayer.h"

namespace {

TEST(ScriptPlayerTest, NumbersOutsideTheirRangeRefuseTheLineInsteadOfBeingCast) {
    struct Case {
        const char* line;
        const char* said;
    };
    // The rows fail for different reasons. 1e300 fits a double but neither an int nor a float,
    // where a plain cast would be undefined behaviour; -1e39 is just past a float's limit of about
    // 3.4e38. 1e7 would fit a float, so only a range check can refuse it. 1e400 overflows even a
    // double, so the JSON reader rejects the line before a field can be named.
    const Case cases[] = {
        {R"({"t": 1, "action": "touch_began", "finger": 1e300})", "\"finger\""},
        {R"({"t": 1, "action": "touch_began", "finger": -1})", "\"finger\""},
        {R"({"t": 1, "action": "touch_began", "finger": 1.5})", "\"finger\""},
        {R"({"t": 1, "action": "touch_began", "finger": "2"})", "\"finger\""},
        {R"({"t": 1, "action": "touch_began", "x": 1e300})", "\"x\""},
        {R"({"t": 1, "action": "touch_began", "y": -1e39})", "\"y\""},
        {R"({"t": 1, "action": "drag", "to_x": 1e7})", "\"to_x\""},
        {R"({"t": 1, "action": "drag", "duration": 1e300})", "\"duration\""},
        {R"({"t": 1, "action": "drag", "duration": -1})", "\"duration\""},
        {R"({"t": 1, "action": "tap", "path": "A", "wait": -1})", "\"wait\""},
        {R"({"t": 1, "action": "tap", "path": "A", "wait": 1e9})", "\"wait\""},
        {R"({"t": 1e400, "action": "quit"})", "not a JSON object"},
        {R"({"t": -1, "action": "quit"})", "\"t\""},
        {R"({"t": 1, "action": "dump"})", "dump needs a \"path\""},
    };
    for (const Case& c : cases) {
        const auto parsed =
            app::ParseScript(std::string("{\"t\": 0, \"action\": \"back\"}\n") + c.line + "\n");
        EXPECT_TRUE(parsed.actions.empty()) << c.line;
        EXPECT_NE(parsed.error.find("line 2"), std::string::npos) << c.line << " -> " << parsed.error;
        EXPECT_NE(parsed.error.find(c.said), std::string::npos) << c.line << " -> " << parsed.error;
    }
}

TEST(ScriptPlayerTest, NumbersWithinRangeAreTaken) {
    const auto parsed = app::ParseScript(
        R"({"t": 2, "action": "drag", "x": -1000000, "y": 960.5, "to_x": 1000000, "finger": 9, "duration": 3600})"
        "\n");
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    ASSERT_EQ(parsed.actions.size(), 1u);
    const auto& a = parsed.actions[0];
    EXPECT_EQ(a.x, -1e6f);
    EXPECT_EQ(a.y, 960.5f);
    EXPECT_EQ(a.toX, 1e6f);
    // The line gives no "to_y", so the drag ends at the height where it began.
    EXPECT_EQ(a.toY, 960.5f);
    EXPECT_EQ(a.finger, 9);
    EXPECT_EQ(a.duration, 3600.0f);
}

TEST(ScriptPlayerTest, ALineNestedFarTooDeepIsRefused) {
    // The brackets are never closed, so the line is broken JSON as well as deep. Reaching the
    // check at all shows that the parser came back instead of running out of stack.
    const std::string line = "{\"t\": 1, \"action\": \"quit\", \"x\": " + std::string(200000, '[') + "}";
    const auto parsed = app::ParseScript(line);
    EXPECT_NE(parsed.error.find("line 1"), std::string::npos) << parsed.error;
}

// A tap told to wait tries each frame until its widget takes it; what follows waits behind it, and a widget
// that never comes is given up once the wait is over.
TEST(ScriptPlayerTest, AWaitingTapHoldsTheScriptUntilItsWidgetTakesItOrItsTimeIsOver) {
    const auto parsed = app::ParseScript(R"({"t": 1, "action": "tap", "path": "Late", "wait": 2})"
                                         "\n"
                                         R"({"t": 1.5, "action": "tap", "path": "Next"})"
                                         "\n"
                                         R"({"t": 2, "action": "tap", "path": "Never", "wait": 1})"
                                         "\n"
                                         R"({"t": 2, "action": "tap", "path": "Last"})"
                                         "\n");
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    app::ScriptPlayer player(parsed.actions);
    std::vector<std::string> taps;
    bool lateShown = false;
    app::ScriptTargets targets;
    // Returning false means the widget did not take the tap. "Next" and "Last" are taken at once,
    // "Late" once lateShown is set, and "Never" is refused throughout.
    targets.tap = [&](const std::string& path) {
        if (path == "Never" || (path == "Late" && !lateShown)) return false;
        taps.push_back(path);
        return true;
    };

    player.Update(1.0, targets);
    player.Update(1.8, targets);
    EXPECT_TRUE(player.Waiting());
    EXPECT_TRUE(taps.empty());  // "Next" is due, but behind the waiting tap
    lateShown = true;
    // 1.9 is still inside the wait of "Late", which runs from 1 to 3. One Update taps it and then
    // goes on to "Next", overdue since 1.5, without needing another frame.
    player.Update(1.9, targets);
    EXPECT_EQ(taps, (std::vector<std::string>{"Late", "Next"}));
    EXPECT_FALSE(player.Waiting());

    // "Never" is first tried here, at 2.95, yet is given up at 3.0. The wait is counted from the
    // scripted time, 2 + 1, and not from the first try, which would have held the script until
    // 3.95.
    player.Update(2.95, targets);
    EXPECT_TRUE(player.Waiting());
    player.Update(3.0, targets);
    EXPECT_FALSE(player.Waiting());
    EXPECT_EQ(taps, (std::vector<std::string>{"Late", "Next", "Last"}));
    EXPECT_TRUE(player.Finished());
}

}  // namespace
