/*
 * Tests how price texts from remote configuration override the values a caller passes in as the
 * record's. Each question reads the raw text for its key, parses it when it differs from the last
 * one seen, and answers from it or, if the text is missing, blank or invalid, from the record.
 * Most tests feed an economy from an in-memory map and collect its warnings and debug lines, with
 * rejected texts run through one parameterised test. The last fixture takes the real route through
 * the configuration manager, whose global state it resets around every test.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "game/foundation/RemoteConfig.h"
#include "game/foundation/RemoteConfigEconomy.h"
#include "game/foundation/RemoteConfigEconomyParser.h"
#include "sdk/remoteconfig/DictionaryRemoteConfigProvider.h"
#include "sdk/remoteconfig/RemoteConfigComposition.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"

namespace {

using Economy = RemoteConfigEconomy;
using Kind = RemoteConfigEconomy::UpgradeType;

// An economy over texts that a test sets key by key, recording its warnings and debug lines.
class EconomyTest : public testing::Test {
  protected:
    // A key can be absent or hold nullopt, and the reader gives the same answer for both. The
    // transparent std::less<> lets find take the string_view key without building a string.
    std::map<std::string, std::optional<std::string>, std::less<>> remote;
    std::vector<std::string> warnings;
    std::vector<std::string> debug;
    // Counts calls to the reader, to be set against ParseCount: reading happens on each question,
    // parsing only on a change.
    int reads = 0;

    // The callbacks capture the fixture, so the economy must not outlive the test, and later edits
    // to the map reach an economy that already exists.
    Economy Make(std::optional<Economy::ForcedValues> forced = std::nullopt) {
        return Economy(
            [this](std::string_view key) -> std::optional<std::string> {
                ++reads;
                const auto it = remote.find(key);
                return it == remote.end() ? std::nullopt : it->second;
            },
            std::move(forced), [this](const std::string& line) { warnings.push_back(line); },
            [this](const std::string& line) { debug.push_back(line); });
    }
};

// The record values every question below falls back to.
constexpr int32_t kRecordPrice = 777;
const std::vector<int32_t> kRecordList{11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
// At no index do these equal the accepted gem lists used below, [4, 5, 6] and [1, 2, 3], so an
// answer shows where it came from.
const std::vector<int32_t> kRecordCosts{5, 6, 7};

// Asks the question that reads `key` once and reports whether the answer was the record's.
bool AnswersRecord(Economy& economy, const std::string& key) {
    // 1.25 is exact in binary, and the fallback is handed back unchanged, so comparing floats with
    // == is sound here.
    if (key == Economy::UpgradePriceFactorPerLevelKey) return economy.GetUpgradePriceFactor(1.25f) == 1.25f;
    if (key == Economy::CarUpgradeBasePricesKey)
        return economy.GetUpgradeBasePrice(7, Kind::Main, kRecordPrice) == kRecordPrice;
    if (key == Economy::CarUpgradePriceOverrideListsKey) {
        return economy.GetUpgradePriceList(7, Kind::Main, kRecordList) == kRecordList;
    }
    if (key == Economy::CarBuyPricesKey) return economy.GetBuyPrice(7, kRecordPrice) == kRecordPrice;
    // Any key not matched above lands here, so a new economy key needs its own branch before this
    // line.
    return economy.GetSpecialGemCost(7, 0, kRecordCosts) == kRecordCosts[0];
}

std::string Nested(int depth) {
    // Nested(2) gives "[[]]": the innermost array is empty, so depth comes from brackets alone.
    return std::string(depth, '[') + std::string(depth, ']');
}

// The message is only the middle of the warning; the test adds the key in front and the closing
// words behind.
struct RejectedCase {
    const char* key;
    std::string text;
    std::string message;
};

class EconomyRejects : public EconomyTest, public testing::WithParamInterface<RejectedCase> {};

TEST_P(EconomyRejects, WarnsWithTheMessageAndKeepsTheRecordValues) {
    const RejectedCase& c = GetParam();
    remote[c.key] = c.text;
    Economy economy = Make();
    // Asking comes first, because the text is read and judged only when a question needs it. The
    // answer must be the record's even if part of the text was valid.
    EXPECT_TRUE(AnswersRecord(economy, c.key));
    // ASSERT rather than EXPECT, since the next check indexes the first warning.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0],
              "RcEconomy " + std::string(c.key) + " invalid: " + c.message + "; using today's values");
}

const char* const kFactor = Economy::UpgradePriceFactorPerLevelKey;
const char* const kBase = Economy::CarUpgradeBasePricesKey;
const char* const kLists = Economy::CarUpgradePriceOverrideListsKey;
const char* const kBuy = Economy::CarBuyPricesKey;
const char* const kGems = Economy::CarSpecialGemCostsKey;

// Two stages show in the messages. "abc" and "1,15" fail to read as numbers, while "NaN" and
// "1e39" do read as numbers and then fail the range; 1e39 is beyond the largest float, about
// 3.4e38. The lower bound is exclusive, so "0" is refused.
INSTANTIATE_TEST_SUITE_P(Factor, EconomyRejects,
                         testing::Values(RejectedCase{kFactor, "abc", "not a number"},
                                         RejectedCase{kFactor, "1,15", "not a number"},
                                         RejectedCase{kFactor, "0", "must be above 0 and at most 3"},
                                         RejectedCase{kFactor, "3.01", "must be above 0 and at most 3"},
                                         RejectedCase{kFactor, "-1", "must be above 0 and at most 3"},
                                         RejectedCase{kFactor, "NaN", "must be above 0 and at most 3"},
                                         RejectedCase{kFactor, "1e39", "must be above 0 and at most 3"}));

INSTANTIATE_TEST_SUITE_P(
    PlainJson, EconomyRejects,
    testing::Values(
        RejectedCase{kBuy, R"({"7": 5000,})", "not plain JSON: expected a quoted name at position 11"},
        RejectedCase{kBuy, R"({"7": 5000} // cheap)", "not plain JSON: unexpected text at position 12"},
        RejectedCase{kBuy, R"({'7': 5000})", "not plain JSON: expected a quoted name at position 1"},
        RejectedCase{kBuy, R"({"7" 5000})", "not plain JSON: expected ':' at position 5"},
        RejectedCase{kBuy, R"({"7": 5000 "8": 1})", "not plain JSON: expected ',' or '}' at position 11"},
        RejectedCase{kBuy, R"({"7": 5)", "not plain JSON: expected ',' or '}' at position 7"},
        RejectedCase{kBuy, R"({"7":)", "not plain JSON: unexpected end"},
        RejectedCase{kBuy, R"({"7": 01})", "not plain JSON: expected ',' or '}' at position 7"},
        RejectedCase{kBuy, R"({"7": 1.})", "not plain JSON: bad number at position 6"},
        RejectedCase{kBuy, R"({"7": -})", "not plain JSON: bad number at position 6"},
        RejectedCase{kBuy, R"({"7": 1e+})", "not plain JSON: bad number at position 6"},
        RejectedCase{kBuy, R"({"7": +1})", "not plain JSON: unexpected '+' at position 6"},
        RejectedCase{kBuy, R"({"7": tru})", "not plain JSON: unexpected 't' at position 6"},
        RejectedCase{kBuy, R"({"7": "a\qb"})", "not plain JSON: bad escape at position 9"},
        RejectedCase{kBuy, R"({"7": "\u12G4"})", "not plain JSON: bad \\u escape at position 11"},
        RejectedCase{kBuy, R"({"7": "ab)", "not plain JSON: unterminated string"},
        RejectedCase{kBuy, "{\"7\": \"a\x01\"}",
                     "not plain JSON: control character in a string at position 8"},
        RejectedCase{kBuy, "{\"7\":\x01}", "not plain JSON: unexpected '\\u0001' at position 5"},
        RejectedCase{kBuy, Nested(18), "not plain JSON: nested deeper than 16"},
        RejectedCase{kBuy, Nested(17), "'' is not an object"},
        RejectedCase{kBuy, "[1]", "'' is not an object"},
        RejectedCase{kBuy, R"({"7": 1, "7": 2})", "repeated member name '7'"}));

// Number spelling matters: 5000.0 and 5e3 are not integers, yet a run of 23 nines is one and fails
// the range instead. A car id must be plain digits without sign, blank or leading zero and fit in
// 32 bits signed; 2147483648 is one too many. Paths count array places from 0, so a zero in the
// fifth place is reported as '7.main[4]'. For gem lists the length is checked before the id: "07"
// with two entries gets the length message, with three the id message.
INSTANTIATE_TEST_SUITE_P(
    Values, EconomyRejects,
    testing::Values(RejectedCase{kBuy, R"({"7": 0})", "'7' must be from 1 to 100000"},
                    RejectedCase{kBuy, R"({"7": 100001})", "'7' must be from 1 to 100000"},
                    RejectedCase{kBuy, R"({"7": 99999999999999999999999})", "'7' must be from 1 to 100000"},
                    RejectedCase{kBuy, R"({"7": -99999999999999999999999})", "'7' must be from 1 to 100000"},
                    RejectedCase{kBuy, R"({"7": 5000.0})", "'7' is not an integer"},
                    RejectedCase{kBuy, R"({"7": 5e3})", "'7' is not an integer"},
                    RejectedCase{kBuy, R"({"7": "5000"})", "'7' is not an integer"},
                    RejectedCase{kBuy, R"({"07": 5000})", "car id '07' is not an integer"},
                    RejectedCase{kBuy, R"({"-7": 5000})", "car id '-7' is not an integer"},
                    RejectedCase{kBuy, R"({" 7": 5000})", "car id ' 7' is not an integer"},
                    RejectedCase{kBuy, R"({"": 5000})", "car id '' is not an integer"},
                    RejectedCase{kBuy, R"({"2147483648": 5000})", "car id '2147483648' is not an integer"},
                    RejectedCase{kBuy, R"({"7\n": 5000})", "car id '7\\u000A' is not an integer"},
                    // The first error ends the parse.
                    RejectedCase{kBuy, R"({"x": 5000, "7": 0})", "car id 'x' is not an integer"},
                    RejectedCase{kBase, R"({"7": 5})", "'7' is not an object"},
                    RejectedCase{kBase, R"({"7": {"wheels": 5}})", "unknown field '7.wheels'"},
                    RejectedCase{kBase, R"({"7": {"main": 0}})", "'7.main' must be from 1 to 100000"},
                    RejectedCase{kBase, R"({"7": {"armor": [5]}})", "'7.armor' is not an integer"},
                    RejectedCase{kLists, R"({"7": {"main": [1,2,3]}})", "'7.main' needs at least 9 entries"},
                    RejectedCase{kLists, R"({"7": {"side": [1,2,3,4,5,6,7,8,9]}})",
                                 "'7.side' needs at least 10 entries"},
                    RejectedCase{kLists, R"({"7": {"armor": 5}})", "'7.armor' is not an array"},
                    RejectedCase{kLists, R"({"7": {"main": [1,1,1,1,0,1,1,1,1]}})",
                                 "'7.main[4]' must be from 1 to 2000000000"},
                    RejectedCase{kLists, R"({"7": {"main": [1,1,1,1,1,1,1,1,2000000001]}})",
                                 "'7.main[8]' must be from 1 to 2000000000"},
                    RejectedCase{kGems, R"({"7": [1,2]})", "'7' needs exactly 3 entries"},
                    RejectedCase{kGems, R"({"07": [1,2]})", "'07' needs exactly 3 entries"},
                    RejectedCase{kGems, R"({"07": [1,2,3]})", "car id '07' is not an integer"},
                    RejectedCase{kGems, R"({"7": 5})", "'7' is not an array"},
                    RejectedCase{kGems, R"({"7": [1,2,0]})", "'7[2]' must be from 1 to 100000"}));

TEST_F(EconomyTest, ValidTextsOverrideOnlyWhatTheyName) {
    // Blanks around a number are tolerated, as is the white space around the JSON text below.
    remote[kFactor] = " 1.15 ";
    remote[kBase] = R"({"7": {"main": 10, "armor": 20}})";
    // An empty list is a valid override and is exempt from the minimum of 9 entries for main and
    // 10 for side.
    remote[kLists] = R"({"7": {"main": [], "side": [1,2,3,4,5,6,7,8,9,10]}})";
    remote[kBuy] = "  \n{\"7\": 5000, \"\\u0038\": 6000}\t";
    remote[kGems] = R"({"7": [4, 5, 6]})";
    Economy economy = Make();

    EXPECT_EQ(economy.GetUpgradePriceFactor(1.25f), 1.15f);
    EXPECT_EQ(economy.GetUpgradeBasePrice(7, Kind::Main, kRecordPrice), 10);
    // The object for car 7 names no side price, so the fallback works per field and not just per
    // car.
    EXPECT_EQ(economy.GetUpgradeBasePrice(7, Kind::Side, kRecordPrice), kRecordPrice);
    EXPECT_EQ(economy.GetUpgradeBasePrice(7, Kind::Armor, kRecordPrice), 20);
    EXPECT_EQ(economy.GetUpgradeBasePrice(3, Kind::Main, kRecordPrice), kRecordPrice);
    // The empty list comes back as such; falling back to the record here would lose the override.
    EXPECT_EQ(economy.GetUpgradePriceList(7, Kind::Main, kRecordList), std::vector<int32_t>{});
    EXPECT_EQ(economy.GetUpgradePriceList(7, Kind::Side, kRecordList),
              (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(economy.GetUpgradePriceList(7, Kind::Armor, kRecordList), kRecordList);
    EXPECT_EQ(economy.GetBuyPrice(7, kRecordPrice), 5000);
    EXPECT_EQ(economy.GetBuyPrice(8, kRecordPrice), 6000);
    EXPECT_EQ(economy.GetBuyPrice(3, kRecordPrice), kRecordPrice);
    // Steps count from 0, so step 1 of [4, 5, 6] costs 5.
    EXPECT_EQ(economy.GetSpecialGemCost(7, 1, kRecordCosts), 5);
    EXPECT_EQ(economy.GetSpecialGemCost(3, 2, kRecordCosts), 7);
    EXPECT_TRUE(warnings.empty());
}

// The upper bound is inclusive, while 3.01 is refused among the rejected texts.
TEST_F(EconomyTest, AFactorOfExactlyThreeIsAccepted) {
    remote[kFactor] = "3";
    Economy economy = Make();
    EXPECT_EQ(economy.GetUpgradePriceFactor(1.0f), 3.0f);
}

TEST_F(EconomyTest, SeventeenNestedArraysAreStillPlainJson) {
    // The outermost array is at depth 0, so seventeen brackets put the innermost at 16, the
    // deepest level allowed.
    EXPECT_NO_THROW(RemoteConfigEconomyParser::CheckPlainJson(Nested(17)));
    EXPECT_THROW(RemoteConfigEconomyParser::CheckPlainJson(Nested(18)), Economy::ParseError);
    EXPECT_THROW(RemoteConfigEconomyParser::CheckPlainJson(std::string(17, '[') + "1" + std::string(17, ']')),
                 Economy::ParseError)
        << "a number at depth 17 is too deep as well";
}

TEST_F(EconomyTest, MissingEmptyAndBlankTextsAreSilentFallbacks) {
    remote[kBuy] = " \t\r\n";
    remote[kGems] = "";
    Economy economy = Make();
    EXPECT_EQ(economy.GetBuyPrice(7, kRecordPrice), kRecordPrice);
    EXPECT_EQ(economy.GetSpecialGemCost(7, 0, kRecordCosts), kRecordCosts[0]);
    EXPECT_EQ(economy.GetUpgradePriceFactor(1.25f), 1.25f);  // no text at all
    EXPECT_TRUE(warnings.empty());
    // Finding that a key has no usable text counts as a parse too, so three keys give 3.
    EXPECT_EQ(economy.ParseCount, 3);
    // One line per key, in the order of the questions above and not in the order of the map.
    EXPECT_EQ(debug, (std::vector<std::string>{"RcEconomy car_buy_prices source=fallback",
                                               "RcEconomy car_special_gem_costs source=fallback",
                                               "RcEconomy upgrade_price_factor_per_level source=fallback"}));
}

TEST_F(EconomyTest, ATextIsParsedOnceAndABadOneWarnsOncePerKeyAndText) {
    remote[kBuy] = R"({"07": 5000})";
    Economy economy = Make();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(economy.GetBuyPrice(7, kRecordPrice), kRecordPrice);
    // The first question parses; the next two find the same text and reuse the result, here the
    // fallback.
    EXPECT_EQ(economy.ParseCount, 1);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(reads, 3) << "the raw text is read on every question";

    // A new value takes effect at the next question.
    remote[kBuy] = R"({"7": 5000})";
    // No reload call is needed: the question itself notices that the raw text differs from the
    // cached one.
    EXPECT_EQ(economy.GetBuyPrice(7, kRecordPrice), 5000);
    EXPECT_EQ(economy.GetBuyPrice(7, kRecordPrice), 5000);
    EXPECT_EQ(economy.ParseCount, 2);

    // The old bad text is parsed again (only the last text is cached) but not warned about again.
    remote[kBuy] = R"({"07": 5000})";
    EXPECT_EQ(economy.GetBuyPrice(7, kRecordPrice), kRecordPrice);
    EXPECT_EQ(economy.ParseCount, 3);
    // The record of what was warned about outlives the cached parse, so a text that flips back and
    // forth does not flood the log.
    EXPECT_EQ(warnings.size(), 1u);

    // The same bad text under another key is another warning.
    remote[kGems] = R"({"07": 5000})";
    EXPECT_EQ(economy.GetSpecialGemCost(7, 0, kRecordCosts), kRecordCosts[0]);
    EXPECT_EQ(warnings.size(), 2u);

    // The text going away is a change too.
    remote.erase(kBuy);
    EXPECT_EQ(economy.GetBuyPrice(7, kRecordPrice), kRecordPrice);
    // The gem text above was the fourth parse and the change to no text is the fifth.
    EXPECT_EQ(economy.ParseCount, 5);
}

TEST_F(EconomyTest, ForcedTextsWinOverRemoteOnesKeyByKey) {
    remote[kBuy] = R"({"7": 5000})";
    remote[kGems] = R"({"7": [1, 2, 3]})";
    // Only the buy price is forced, so the gem costs still come from the remote text.
    Economy economy = Make(Economy::ForcedValues{{kBuy, R"({"7": 42})"}});
    EXPECT_EQ(economy.GetBuyPrice(7, kRecordPrice), 42);
    EXPECT_EQ(economy.GetSpecialGemCost(7, 2, kRecordCosts), 3);
    // The source "define" stands for a forced text; the remote price of 5000 is not used at all.
    EXPECT_EQ(debug, (std::vector<std::string>{"RcEconomy car_buy_prices source=define",
                                               "RcEconomy car_special_gem_costs source=remote"}));
}

TEST_F(EconomyTest, AGemStepThatNoListHoldsNeverMakesTheWeaponFree) {
    remote[kGems] = R"({"7": [1, 2, 3]})";
    Economy economy = Make();
    // The list has steps 0 to 2. An index past either end gives the highest price instead of
    // reading outside the list or answering 0.
    EXPECT_EQ(economy.GetSpecialGemCost(7, 3, kRecordCosts), Economy::MaxPrice);
    EXPECT_EQ(economy.GetSpecialGemCost(7, -1, kRecordCosts), Economy::MaxPrice);
    // Car 5 has no remote list and the record's list is empty, so neither source can supply step
    // 0.
    EXPECT_EQ(economy.GetSpecialGemCost(5, 0, {}), Economy::MaxPrice);
}

TEST_F(EconomyTest, WithoutAReaderEveryQuestionAnswersTheRecord) {
    // Both line callbacks are null as well, so falling back must work without anywhere to report
    // it.
    Economy economy(nullptr, std::nullopt, nullptr, nullptr);
    EXPECT_EQ(economy.GetBuyPrice(7, kRecordPrice), kRecordPrice);
    EXPECT_EQ(economy.GetUpgradePriceList(7, Kind::Side, kRecordList), kRecordList);
}

// The shared economy reads through the remote-configuration manager: remote values first, then the game's
// defaults, whose economy texts are empty.
class EconomyThroughRemoteConfig : public EngineTest {
  protected:
    using Manager = Zendrel::RemoteConfig::RemoteConfigManager;
    using Composition = Zendrel::RemoteConfig::RemoteConfigComposition;

    // The manager and the shared economy are process-wide. Dropping both makes each test start
    // without a manager and without texts cached by an earlier test.
    void SetUp() override {
        EngineTest::SetUp();
        Manager::ResetInstanceForTests();
        Economy::SetCurrentForTests(nullptr);
    }
    // The provider factory is cleared along with the manager; otherwise a manager created by a
    // later test could be given this test's provider.
    void TearDown() override {
        EngineTest::TearDown();
        Manager::ResetInstanceForTests();
        Composition::SetRemoteProviderFactory({});
        Economy::SetCurrentForTests(nullptr);
    }
};

TEST_F(EconomyThroughRemoteConfig, WithoutAManagerNothingIsReadAndNoneIsMade) {
    // Reading must check that a manager exists first, because asking for Instance() would create
    // one; the last check of this test proves that it did not.
    EXPECT_EQ(Economy::ReadRemote(kBuy), std::nullopt);
    EXPECT_EQ(Economy::Current().GetBuyPrice(7, kRecordPrice), kRecordPrice);
    EXPECT_FALSE(Manager::InstanceExists());
}

TEST_F(EconomyThroughRemoteConfig, RemoteTextsOverrideAndBadOnesWarnInTheLog) {
    using Values = Zendrel::RemoteConfig::RemoteConfigValues;
    // The test keeps its own pointer to the provider so that it can swap the values while the
    // manager is in use.
    auto remote = std::make_shared<Zendrel::RemoteConfig::Providers::DictionaryRemoteConfigProvider>(
        std::make_shared<Values>(Values{{kBuy, R"({"7": 5000})"}, {kGems, R"({"7": [1]})"}}));
    // The factory is set before the first call to Instance(), so the manager made there can take
    // the provider from it.
    Composition::SetRemoteProviderFactory([remote] { return remote; });
    Manager::Instance().SetDefaultValues(RemoteConfig::BuildDefaults());
    Economy& economy = Economy::Current();

    EXPECT_EQ(economy.GetBuyPrice(7, kRecordPrice), 5000);
    EXPECT_EQ(economy.GetBuyPrice(3, kRecordPrice), kRecordPrice);
    EXPECT_EQ(economy.GetUpgradePriceFactor(1.35f), 1.35f);  // the game's default is the empty text
    EXPECT_EQ(economy.GetSpecialGemCost(7, 0, kRecordCosts), kRecordCosts[0]);
    // The same question again, to show that the warning count below stays at 1.
    EXPECT_EQ(economy.GetSpecialGemCost(7, 0, kRecordCosts), kRecordCosts[0]);
    EXPECT_EQ(log_->Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning,
                               "RcEconomy car_special_gem_costs invalid: '7' needs exactly 3 entries; "
                               "using today's values"));

    // The new values replace the whole set: car 7's price changes, and the bad gem text is gone,
    // which leaves the record's cost of 7 for step 2. The economy reference taken earlier sees
    // both without being rebuilt.
    remote->SetValues(std::make_shared<Values>(Values{{kBuy, R"({"7": 4000})"}}));
    EXPECT_EQ(economy.GetBuyPrice(7, kRecordPrice), 4000);
    EXPECT_EQ(economy.GetSpecialGemCost(7, 2, kRecordCosts), kRecordCosts[2]);
}

}  // namespace
