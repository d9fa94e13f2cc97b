/*
 * Checks the nesting limit that JsonText applies to text before parsing it, and the length of its
 * syntax errors. NestingDepth finds the depth from the text alone; Parse and ParsePlain throw
 * JsonTooDeep past the limit, while TryParse returns a discarded value and fills in the message.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/JsonText.h"
#include "engine/text/TextErrors.h"

namespace {

using engine::JsonText;

// Wraps the inner text in that many arrays: Nested(2) gives [[1]].
std::string Nested(size_t depth, const std::string& inner = "1") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

TEST(JsonTextDepthTest, CountsArraysAndObjectsButNotBracketsInStrings) {
    struct Case {
        std::string text;
        size_t depth;
    };
    // Depth is the deepest point reached, not the number of brackets: in the third case object,
    // array, object and array make 4, and the later {} reaches only 2. An escaped quote doesn't
    // end a string, but a quote after an escaped backslash does.
    const Case cases[] = {
        {"1", 0},
        {"[]", 1},
        {R"({"a": [1, {"b": []}], "c": {}})", 4},
        {R"(["[[[[", "\"[[", "\\"])", 1},
        {R"({"k{": "}}}}}", "x": [[]]})", 3},
        {Nested(100000), 100000},
        {"[[[", 3},  // not JSON: the parser says so later
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonText::NestingDepth(c.text), c.depth) << c.text.substr(0, 40);
}

TEST(JsonTextDepthTest, ParseTakesTheLimitAndRefusesOneLevelMoreBeforeParsing) {
    EXPECT_NO_THROW(JsonText::Parse(Nested(JsonText::kMaxDepth)));
    EXPECT_THROW(JsonText::Parse(Nested(JsonText::kMaxDepth + 1)), engine::JsonTooDeep);
    // Far past any stack: refused at once, whatever the parser would have done.
    EXPECT_THROW(JsonText::ParsePlain(Nested(1'000'000)), engine::JsonTooDeep);

    std::string error;
    // The object adds one level to the 5000 arrays.
    EXPECT_TRUE(JsonText::TryParse("{\"a\": " + Nested(5000) + "}", &error).is_discarded());
    EXPECT_NE(error.find("nested deeper than 128"), std::string::npos) << error;
}

TEST(JsonTextDepthTest, ASyntaxErrorInALongJunkStringIsReportedInAFewHundredBytes) {
    const std::string junk = "\"" + std::string(100000, 'x');  // a string that never ends
    try {
        JsonText::Parse(junk);
        FAIL() << "parsed";
    } catch (const engine::FormatError& e) {
        // The unfinished token is 100,000 characters long, so a message that quoted it whole would
        // be far over this bound.
        EXPECT_LT(std::string(e.what()).size(), 400u);
        EXPECT_NE(std::string(e.what()).find("parse error"), std::string::npos);
    }
}

}  // namespace
