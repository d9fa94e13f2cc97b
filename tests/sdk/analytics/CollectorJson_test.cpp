/*
 * Pins down the exact JSON text the collector serializer produces, since the tests compare whole
 * strings rather than parsed values. They cover null entries, number formats, text escapes, nested
 * lists and maps, and the depth at which nesting is cut off.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "sdk/analytics/CollectorJson.h"

using Zendrel::Analytics::AnalyticsParameters;
using Zendrel::Analytics::AnalyticsValue;
using Zendrel::Analytics::Collector::CollectorJson;

namespace {

// Puts the value under a single key, because the serializer takes a parameter map and not a bare
// value.
std::string One(AnalyticsValue value) {
    return CollectorJson::SerializeObject(AnalyticsParameters{{"v", value}});
}

TEST(CollectorJsonTest, TheParameterMapOfTheCollectorsExample) {
    const AnalyticsParameters map{{"a", AnalyticsValue()}, {"b", 1}, {"c", 2.5}, {"d", 3.0}, {"e", true},
                                  {"f", "say \"hi\"\nbye"}};
    // The null entry "a" disappears together with its key, while 3.0 keeps its fraction and stays
    // apart from an integer.
    EXPECT_EQ(CollectorJson::SerializeObject(map),
              R"({"b":1,"c":2.5,"d":3.0,"e":true,"f":"say \"hi\"\nbye"})");
    EXPECT_EQ(CollectorJson::SerializeObject(AnalyticsParameters{}), "{}");
}

TEST(CollectorJsonTest, ValueTable) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        AnalyticsValue value;
        const char* json;
    } cases[] = {
        {AnalyticsValue(0.1f), R"({"v":0.1})"},
        {AnalyticsValue(1e20), R"({"v":1E+20})"},
        {AnalyticsValue(1e-5), R"({"v":1E-05})"},
        {AnalyticsValue(-0.0), R"({"v":-0.0})"},
        {AnalyticsValue(nan), R"({"v":null})"},
        {AnalyticsValue(std::numeric_limits<float>::infinity()), R"({"v":null})"},
        {AnalyticsValue(int64_t{-9'000'000'000}), R"({"v":-9000000000})"},
        {AnalyticsValue(false), R"({"v":false})"},
        {AnalyticsValue(AnalyticsValue::List{"x", "y"}), R"({"v":["x","y"]})"},
        {AnalyticsValue(AnalyticsValue::Map{{"in", AnalyticsValue()}, {"n", 2}}), R"({"v":{"n":2}})"},
        {AnalyticsValue("a/b é \x7f"), "{\"v\":\"a/b é \x7f\"}"},
        {AnalyticsValue(std::string("tab\tcr\rff\fbs\b\\ \x01\x1f")),
         R"({"v":"tab\tcr\rff\fbs\b\\ \u0001\u001f"})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(One(c.value), c.json) << c.json;
}

TEST(CollectorJsonTest, ValuesNestedBeyondTheDepthLimitAreNull) {
    // 32 enclosing objects are written; the value inside a 33rd level is null.
    auto nested = [](int levels) {
        // Built from the inside out, one map around the value per turn. One() adds the outermost
        // object, so nested(31) puts 32 objects around the leaf.
        AnalyticsValue value("leaf");
        for (int i = 0; i < levels; ++i)
            value = AnalyticsValue(AnalyticsValue::Map{{"k", value}});
        return value;
    };
    const std::string deep = One(nested(31));  // the leaf is at depth 32
    EXPECT_NE(deep.find("\"leaf\""), std::string::npos);
    const std::string tooDeep = One(nested(32));  // the leaf is at depth 33
    EXPECT_EQ(tooDeep.find("leaf"), std::string::npos);
    // The innermost key is still written; just its value is replaced.
    EXPECT_NE(tooDeep.find("\"k\":null"), std::string::npos);
}

}  // namespace
