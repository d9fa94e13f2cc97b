/*
 * Checks the command line parser from both sides: bad values must give no options and an error
 * that says what was expected, and values exactly on a bound must be taken. The help text is
 * checked for its defaults and lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace {

struct BadCase {
    std::vector<std::string> args;
    const char* said;  // a piece of the error message
};

TEST(OptionsTest, BadCommandLinesAreRefusedWithWhatWasExpected) {
    // Some values get past a simple check: nan fails every comparison, so a test for "0 or less"
    // would let it through, and the twenty-digit stage does not fit in 64 bits yet must still get
    // the range message.
    const std::vector<BadCase> cases = {
        {{"--bogus"}, "unknown option: --bogus"},
        {{"--seed"}, "needs a value"},
        {{"--seed", "abc"}, "a whole number"},
        {{"--seed", "-1"}, "a whole number"},
        {{"--clock", "yesterday"}, "ISO 8601"},
        {{"--max-seconds", "0"}, "above 0"},
        {{"--max-seconds", "-1"}, "above 0"},
        {{"--max-seconds", "inf"}, "above 0"},
        {{"--max-seconds", "nan"}, "above 0"},
        {{"--max-seconds", "1e300"}, "at most 1e7"},
        {{"--max-seconds", "10s"}, "above 0"},
        {{"--at", "-0.5"}, "from 0"},
        {{"--at", "infinity"}, "from 0"},
        {{"--fixed-dt", "0"}, "0.0001 to 1"},
        {{"--fixed-dt", "1e-300"}, "0.0001 to 1"},
        {{"--fixed-dt", "2"}, "0.0001 to 1"},
        {{"--fixed-dt", "-inf"}, "0.0001 to 1"},
        {{"--network", "maybe"}, "real or sim"},
        {{"--mode", "Sprint"}, "Normal, Dodge"},
        {{"--stage", "0"}, "1 to 30"},
        {{"--stage", "31"}, "1 to 30"},
        {{"--stage", "99999999999999999999"}, "1 to 30"},
        {{"--data-dir", ""}, "a folder"},
        {{"--headless", "--screenshot", "a.png"}, "needs a window"},
    };
    for (const auto& c : cases) {
        const auto result = app::ParseOptions(c.args);
        std::string shown;
        for (const auto& a : c.args)
            shown += a + " ";
        EXPECT_FALSE(result.options.has_value()) << shown;
        // Only a piece of the message is looked for, so the wording around it may change.
        EXPECT_NE(result.error.find(c.said), std::string::npos) << shown << "-> " << result.error;
    }
}

TEST(OptionsTest, ValuesAtTheBoundsAreTaken) {
    const auto result =
        app::ParseOptions({"--max-seconds", "1e7", "--fixed-dt", "0.0001", "--at", "0", "--stage", "30",
                           "--mode", "Heavy", "--seed", "18446744073709551615"});
    ASSERT_TRUE(result.options.has_value()) << result.error;
    // Compared exactly: the text must parse to the same double as the literal.
    EXPECT_EQ(result.options->maxSeconds, 1e7);
    EXPECT_EQ(result.options->fixedDt, 0.0001);
    EXPECT_EQ(result.options->stage, 30);
    // The largest 64-bit unsigned value; going through a signed integer or a double would lose it.
    EXPECT_EQ(result.options->seed, 18446744073709551615ull);
}

TEST(OptionsTest, HelpStatesTheDefaultsAndListsScenesAndModes) {
    // The scenes are passed in, but the modes are not, so the help has to supply those itself.
    const std::string help = app::UsageText({"Gameplay", "Inicializacao", "Menu"});
    for (const char* piece :
         {"~/.local/share/brimvale", "default: sim, in a window as well as headless", "default: no limit",
          "Gameplay, Inicializacao, Menu", "Normal, Dodge, Rush, Bullet, Freestyle, Heavy", "default 1/60"}) {
        EXPECT_NE(help.find(piece), std::string::npos) << piece;
    }
}

}  // namespace
