/*
 * Checks the mapping between C++ structs and JSON in both directions. A struct lists its members
 * in JsonFields; ToJson writes them from that list and FromJson fills an object from it, keeping
 * the default of whatever the JSON leaves out. Stage gathers the member kinds the mapping handles,
 * with Reward nested in its vector and map, and most tests pass it through one or both calls.
 * Input of the wrong type or range ends in a JsonMappingError that carries the member's path and
 * the problem. Small local types probe the numeric limits and the enum helpers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>

#include "engine/storage/JsonMapping.h"
#include "engine/storage/JsonText.h"

namespace {

using engine::Color;
using engine::DateTime;
using engine::JsonField;
using engine::JsonMappingError;
using Json = nlohmann::ordered_json;
using testing::ElementsAre;

// The element type of Stage's vector and map. Its defaults aren't empty or zero, so a test can
// tell a member left alone from one that was cleared.
struct Reward {
    std::string item = "coin";
    int amount = 1;
    static constexpr auto JsonFields() {
        return std::tuple{BRIMVALE_JSON_FIELD(Reward, item), BRIMVALE_JSON_FIELD(Reward, amount)};
    }
};

// The defaults matter to the tests: lanes must still be 3 when the JSON leaves it out or gives
// null, and timeLimit starts at 60 so that a null is seen to empty it.
struct Stage {
    std::string title = "untitled";
    int8_t lanes = 3;
    uint16_t length = 500;
    float speed = 1.5f;
    double gravity = -9.81;
    bool night = false;
    std::optional<int> timeLimit = 60;
    std::optional<std::string> music;
    DateTime opens;
    Color sky = Color::cyan;
    std::vector<Reward> rewards;
    std::vector<int> checkpoints = {1, 2};
    std::map<std::string, Reward> bonuses;
    // Raw JSON is carried through as it stands, whatever its shape.
    Json extra;
    static constexpr auto JsonFields() {
        // The explicit name holds for reading as well as writing, so a JSON member called "title"
        // is unknown and ignored. The macro uses the C++ name instead.
        return std::tuple{JsonField{"titulo", &Stage::title},  // the data files name it in Portuguese
                          BRIMVALE_JSON_FIELD(Stage, lanes),       BRIMVALE_JSON_FIELD(Stage, length),
                          BRIMVALE_JSON_FIELD(Stage, speed),       BRIMVALE_JSON_FIELD(Stage, gravity),
                          BRIMVALE_JSON_FIELD(Stage, night),       BRIMVALE_JSON_FIELD(Stage, timeLimit),
                          BRIMVALE_JSON_FIELD(Stage, music),       BRIMVALE_JSON_FIELD(Stage, opens),
                          BRIMVALE_JSON_FIELD(Stage, sky),         BRIMVALE_JSON_FIELD(Stage, rewards),
                          BRIMVALE_JSON_FIELD(Stage, checkpoints), BRIMVALE_JSON_FIELD(Stage, bonuses),
                          BRIMVALE_JSON_FIELD(Stage, extra)};
    }
};

// Turns the value into text with the engine's own writer, so the tests compare the characters that
// would be stored.
std::string Text(const Json& json) {
    std::string out;
    engine::JsonText::AppendValue(out, json);
    return out;
}

TEST(JsonMappingTest, ToJsonWritesFieldsInDeclarationOrder) {
    Stage stage;
    stage.rewards = {{"gem", 2}};
    // The map is sorted by key, so "a" is written before "b" although it is listed second. The
    // empty braces give a Reward with its defaults, coin and 1.
    stage.bonuses = {{"b", {}}, {"a", {"fuel", 5}}};
    // Widened to double, 0.1f is about 0.100000001490116. The expected 0.1 shows that a float is
    // written with no more digits than a float needs.
    stage.speed = 0.1f;
    stage.opens = DateTime(42);
    stage.sky = Color(1.0f, 0.0f, 0.5f, 0.0f);
    stage.extra = Json::parse(R"({"keep": [1, "x"]})");
    EXPECT_EQ(Text(engine::ToJson(stage)),
              R"({"titulo":"untitled","lanes":3,"length":500,"speed":0.1,"gravity":-9.81,"night":false,)"
              R"("timeLimit":60,"music":null,"opens":42,"sky":{"r":1.0,"g":0.0,"b":0.5,"a":0.0},)"
              R"("rewards":[{"item":"gem","amount":2}],"checkpoints":[1,2],)"
              R"("bonuses":{"a":{"item":"fuel","amount":5},"b":{"item":"coin","amount":1}},)"
              R"("extra":{"keep":[1,"x"]}})");
}

TEST(JsonMappingTest, FromJsonReadsBackWhatToJsonWrote) {
    Stage stage;
    stage.title = "Serra";
    stage.lanes = -4;
    // JSON has no number for infinity or NaN, so these two show that the mapping's own form for
    // them survives the trip through text.
    stage.speed = std::numeric_limits<float>::infinity();
    stage.gravity = std::numeric_limits<double>::quiet_NaN();
    // The default is 60, so an empty value read back proves that null was written and then obeyed.
    stage.timeLimit.reset();
    stage.music = "tema";
    stage.rewards = {{"gem", 2}, {"fuel", 3}};
    stage.bonuses = {{"x", {"coin", 9}}};
    const Stage back = engine::FromJson<Stage>(Json::parse(Text(engine::ToJson(stage))));
    EXPECT_EQ(back.title, "Serra");
    EXPECT_EQ(back.lanes, -4);
    EXPECT_EQ(back.speed, std::numeric_limits<float>::infinity());
    // NaN is unequal even to itself, so it needs isnan in place of a comparison.
    EXPECT_TRUE(std::isnan(back.gravity));
    EXPECT_EQ(back.timeLimit, std::nullopt);
    EXPECT_EQ(back.music, "tema");
    ASSERT_EQ(back.rewards.size(), 2u);
    EXPECT_EQ(back.rewards[1].item, "fuel");
    EXPECT_EQ(back.bonuses.at("x").amount, 9);
}

TEST(JsonMappingTest, MissingKeepDefaultsUnknownIgnoredNullEmptiesOnlyOptionals) {
    const Stage stage = engine::FromJson<Stage>(Json::parse(R"({
        "unknown": {"deep": [1, 2]}, "title": "the C++ name is not the JSON name",
        "timeLimit": null, "music": null, "lanes": null, "sky": {"g": 0.25, "a": null},
        "rewards": [null, {"amount": 7}], "opens": 1000
    })"));
    EXPECT_EQ(stage.title, "untitled");
    EXPECT_EQ(stage.timeLimit, std::nullopt);
    EXPECT_EQ(stage.music, std::nullopt);
    // Null empties an optional but leaves any other kind of member tested here at its default,
    // just as if it were missing.
    EXPECT_EQ(stage.lanes, 3);
    EXPECT_EQ(stage.length, 500);
    // Only green was given. Red 0, blue 1 and alpha 1 come from the default cyan, and the null
    // alpha changes nothing.
    EXPECT_EQ(stage.sky, Color(0.0f, 0.25f, 1.0f, 1.0f));
    ASSERT_EQ(stage.rewards.size(), 2u);
    // A null in an array still takes its place as an element with default values, so the indexes
    // of those after it don't shift.
    EXPECT_EQ(stage.rewards[0].item, "coin");
    EXPECT_EQ(stage.rewards[1].item, "coin");
    EXPECT_EQ(stage.rewards[1].amount, 7);
    EXPECT_EQ(stage.opens.Ticks(), 1000);
    // The JSON holds ticks alone, so there is no kind to restore.
    EXPECT_EQ(stage.opens.Kind(), engine::DateTimeKind::Unspecified);
    EXPECT_THAT(stage.checkpoints, ElementsAre(1, 2));
}

// A bad input, the exact path expected from Member(), and a fragment of the problem text.
struct WrongMember {
    const char* json;
    const char* member;
    const char* problem;
};

class JsonMappingErrorTest : public testing::TestWithParam<WrongMember> {};

TEST_P(JsonMappingErrorTest, NamesTheMember) {
    const WrongMember& c = GetParam();
    try {
        engine::FromJson<Stage>(Json::parse(c.json));
        // Reached only if the bad input was accepted; without it such a case would pass unnoticed.
        ADD_FAILURE() << "read";
    } catch (const JsonMappingError& e) {
        EXPECT_EQ(e.Member(), c.member);
        EXPECT_THAT(e.Problem(), testing::HasSubstr(c.problem));
        // An error at the root has an empty path, so the member prefix is looked for only when a
        // member is named.
        if (*c.member) {
            EXPECT_THAT(e.what(), testing::HasSubstr(std::string("member '") + c.member + "': "));
        }
    }
}

// Paths join members with a dot, array elements by index and map entries by quoted key, as in
// rewards[1].amount and bonuses["gold"].item. The numbers sit just outside their types: 128 is one
// more than a signed 8-bit integer holds, and 1e39 is beyond the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Members, JsonMappingErrorTest,
    testing::Values(WrongMember{R"({"titulo": 3})", "titulo", "expected a string, got an integer"},
                    WrongMember{R"({"night": 1})", "night", "expected a boolean"},
                    WrongMember{R"({"lanes": 128})", "lanes", "does not fit a signed 8-bit integer"},
                    WrongMember{R"({"length": -1})", "length", "unsigned 16-bit"},
                    WrongMember{R"({"length": 2.5})", "length", "got a number with a fraction"},
                    WrongMember{R"({"speed": "fast"})", "speed", "expected a number"},
                    WrongMember{R"({"speed": 1e39})", "speed", "does not fit a float"},
                    WrongMember{R"({"opens": -5})", "opens", "date-time"},
                    WrongMember{R"({"sky": {"b": "blue"}})", "sky.b", "expected a number"},
                    WrongMember{R"({"rewards": [{}, {"amount": "x"}]})", "rewards[1].amount", "integer"},
                    WrongMember{R"({"rewards": {}})", "rewards", "expected an array, got an object"},
                    WrongMember{R"({"bonuses": {"gold": {"item": false}}})", R"(bonuses["gold"].item)",
                                "string"},
                    WrongMember{R"({"checkpoints": [[1]]})", "checkpoints[0]", "got an array"},
                    WrongMember{R"([])", "", "expected an object, got an array"}));

// The parser stores a non-negative integer as unsigned, while code can store the same value as
// signed. The range check has to go by the value and not by how it is held: a signed 255 fits
// uint8_t, 256 is refused.
TEST(JsonMappingTest, IntegersBuiltInCodeReadIntoAnyFittingType) {
    struct N {
        uint8_t u = 0;
        int64_t big = 0;
        static constexpr auto JsonFields() {
            return std::tuple{BRIMVALE_JSON_FIELD(N, u), BRIMVALE_JSON_FIELD(N, big)};
        }
    };
    Json json = Json::object();
    json["u"] = int64_t{255};
    json["big"] = std::numeric_limits<int64_t>::min();
    const N n = engine::FromJson<N>(json);
    EXPECT_EQ(n.u, 255);
    EXPECT_EQ(n.big, std::numeric_limits<int64_t>::min());
    json["u"] = int64_t{256};
    EXPECT_THROW(engine::FromJson<N>(json), JsonMappingError);
    // This is 2^63, one more than int64_t can hold. The parser keeps it as unsigned, and a plain
    // cast would turn it into a negative number.
    EXPECT_THROW(engine::FromJson<N>(Json::parse(R"({"big": 9223372036854775808})")), JsonMappingError);
}

TEST(JsonMappingTest, FloatsNearTheEdgeOfTheirRange) {
    struct F {
        float v = 0.0f;
        static constexpr auto JsonFields() { return std::tuple{BRIMVALE_JSON_FIELD(F, v)}; }
    };
    constexpr float kMax = std::numeric_limits<float>::max();
    // As a double this is slightly above the largest float, 3.40282346...e38, yet rounds to it.
    // The next value lies just below the halfway point to the following step, about 3.40282357e38,
    // and still rounds down; 3.4028236e38 lies past it and is refused.
    EXPECT_EQ(engine::FromJson<F>(Json::parse(R"({"v": 3.4028235e38})")).v, kMax);
    EXPECT_EQ(engine::FromJson<F>(Json::parse(R"({"v": -3.4028235677973e38})")).v, -kMax);
    EXPECT_THROW(engine::FromJson<F>(Json::parse(R"({"v": 3.4028236e38})")), JsonMappingError);
    EXPECT_EQ(engine::FromJson<F>(Json::parse(R"({"v": "-Infinity"})")).v,
              -std::numeric_limits<float>::infinity());
    // The value must come back as the very same float and not as a neighbour of it.
    EXPECT_EQ(engine::FromJson<F>(engine::ToJson(F{7.038531e-26f})).v, 7.038531e-26f);
}

// Enums go by name, or by number as older data and the platforms write them; anything else names what the
// value was for.
TEST(JsonMappingTest, EnumsReadByNameOrNumberAndWriteTheirName) {
    enum class Weather { Sun = 1, Rain = 4, Fog = 9 };
    // Fog is left out of the table, so 9 is refused although it is a valid enumerator: the table
    // decides what can be read.
    constexpr std::pair<const char*, Weather> names[] = {{"Sun", Weather::Sun}, {"Rain", Weather::Rain}};
    using engine::json_detail::ReadEnum;
    using engine::json_detail::WriteEnum;
    struct Case {
        Json json;
        std::optional<Weather> read;  // nullopt: refused
        const char* said;
    };
    const Case cases[] = {
        {"Rain", Weather::Rain, ""},
        {4, Weather::Rain, ""},
        {1, Weather::Sun, ""},
        {"rain", std::nullopt, "unknown weather 'rain'"},
        {9, std::nullopt, "unknown weather 9"},
        {1.5, std::nullopt, "the name of a weather"},
        {Json::array(), std::nullopt, "the name of a weather"},
    };
    for (const Case& c : cases) {
        // No case reads as Fog, so finding it unchanged after a refusal shows that a failed read
        // doesn't touch the output.
        Weather out = Weather::Fog;
        if (c.read) {
            ReadEnum(c.json, out, names, "weather");
            EXPECT_EQ(out, *c.read) << c.json.dump();
            continue;
        }
        try {
            ReadEnum(c.json, out, names, "weather");
            ADD_FAILURE() << c.json.dump() << " was read";
        } catch (const JsonMappingError& e) {
            // The message repeats the refused name or number, and names match by exact case:
            // "rain" isn't "Rain".
            EXPECT_THAT(e.what(), testing::HasSubstr(c.said)) << c.json.dump();
        }
        EXPECT_EQ(out, Weather::Fog);
    }
    EXPECT_EQ(WriteEnum(Weather::Rain, names), "Rain");
    EXPECT_EQ(WriteEnum(Weather::Fog, names), 9);  // no name: its number
}

}  // namespace
