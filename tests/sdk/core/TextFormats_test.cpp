/*
 * Fixes the text forms accepted by three parsers: lists given as separated text or JSON, time
 * spans with a unit letter or in clock form, and date ranges in JSON. Much of it is tables of
 * input and expected value, with separate tests for what must fail. The way a failure is reported
 * is part of the contract. A malformed JSON list is logged and gives no list, while a bad item in
 * separated text, a bad span or a bad range throws. The list tests therefore capture the log, and
 * the others look at values and exceptions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/JsonMapping.h"
#include "engine/text/TextErrors.h"
#include "sdk/core/DateTimeRange.h"
#include "sdk/core/ListParser.h"
#include "sdk/core/SerializableTimeSpan.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::LogLevel;
using engine::TimeSpan;
using Zendrel::Core::DateTimeRange;
using Zendrel::Core::ListParser;
using Zendrel::Core::SerializableTimeSpan;
using Zendrel::Core::StringSplitOptions;
using Strings = std::vector<std::string>;

namespace {

// Used directly by TEST_F and as a base of the parameterised list tests, so each test has its own
// log and can count entries from zero.
class LogCapture : public testing::Test {
  protected:
    // Declared before scoped_ because members are initialised in this order and scoped_ takes the
    // sink.
    std::shared_ptr<engine::CaptureLogSink> log_ = std::make_shared<engine::CaptureLogSink>();
    engine::ScopedLogSink scoped_{log_};
};

// ---- ListParser -------------------------------------------------------------------------------------------

struct StringListCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    std::string text;
    // Empty selects the default separators: comma, semicolon and newline.
    std::string separators;
    StringSplitOptions options;
    Strings expected;
};

// WithParamInterface instead of TestWithParam, since LogCapture already brings in testing::Test
// and a second copy of that base would be ambiguous.
class StringListTest : public LogCapture, public testing::WithParamInterface<StringListCase> {};

TEST_P(StringListTest, SplitsOrReadsJson) {
    const auto& c = GetParam();
    auto list = ListParser::ParseStringList(c.text, c.separators, c.options);
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(*list, c.expected);
    // A list that was read successfully must not have logged a JSON error on the way.
    EXPECT_EQ(log_->Count(LogLevel::Exception), 0u);
}

constexpr auto kKeep = StringSplitOptions::None;
constexpr auto kRemove = StringSplitOptions::RemoveEmptyEntries;

// In "ItemsTrimmed" the text splits into "  a ", " b\t" and "\r c \r"; the carriage return is no
// separator but is trimmed as white space, leaving a, b and c. Given separators replace the
// default ones instead of adding to them, so "a|b,c" with "|" keeps its comma. JSON items are not
// trimmed, and a JSON true becomes "True" while null becomes an empty item.
INSTANTIATE_TEST_SUITE_P(
    ListParser, StringListTest,
    testing::Values(
        StringListCase{"AllDefaultSeparators", "a,b;c\nd", "", kKeep, {"a", "b", "c", "d"}},
        StringListCase{"ItemsTrimmed", "  a , b\t;\r c \r", "", kKeep, {"a", "b", "c"}},
        StringListCase{"DoubleCommaKept", "a,,b", "", kKeep, {"a", "", "b"}},
        StringListCase{"DoubleCommaRemoved", "a,,b", "", kRemove, {"a", "b"}},
        // Trimming comes after the split: a blank item survives RemoveEmptyEntries as an empty item.
        StringListCase{"BlankItemTrimmedAfterSplit", "a, ,b", "", kRemove, {"a", "", "b"}},
        StringListCase{"EmptyTextKept", "", "", kKeep, {""}},
        StringListCase{"EmptyTextRemoved", "", "", kRemove, {}},
        StringListCase{"OwnSeparators", "a|b,c", "|", kKeep, {"a", "b,c"}},
        StringListCase{"UnicodeSpacesTrimmed", "\xC2\xA0x\xE2\x80\x83,\xE3\x80\x80y", "", kKeep, {"x", "y"}},
        StringListCase{"JsonItemsExactlyAsWritten", R"([" x", "y ", "a,b"])", "", kKeep, {" x", "y ", "a,b"}},
        StringListCase{"JsonScalarsAsText", "[1, 2.5, true, null]", "", kKeep, {"1", "2.5", "True", ""}},
        // Only the very first character selects JSON.
        StringListCase{"LeadingSpaceTakesSplitBranch", R"( ["x","y"])", "", kKeep, {R"(["x")", R"("y"])"}}),
    [](const auto& p) { return std::string(p.param.name); });

class MalformedJsonListTest : public LogCapture, public testing::WithParamInterface<const char*> {};

TEST_P(MalformedJsonListTest, LogsOneExceptionAndGivesNoList) {
    EXPECT_FALSE(ListParser::ParseStringList(GetParam()).has_value());
    EXPECT_EQ(log_->Count(LogLevel::Exception), 1u);
}

// Covers text that ends too early, text after the closing bracket, and items that are objects or
// lists. "[a, b]" shows that an opening bracket commits to JSON: there is no second try as
// separated text.
INSTANTIATE_TEST_SUITE_P(ListParser, MalformedJsonListTest,
                         testing::Values("[", "[\"a\",", "[\"a\"] trailing", "[{\"a\":1}]", "[[\"nested\"]]",
                                         "[a, b]"));

TEST_F(LogCapture, TypedReadersDropEmptyEntriesAndReadInvariantNumbers) {
    // The split gives " 1", " 2", "", "3 " and "". The two empty entries are dropped and the
    // others are read without their spaces.
    EXPECT_EQ(*ListParser::ParseIntList(" 1, 2;;3 ,"), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(*ListParser::ParseIntList("[-1, 2147483647]"), (std::vector<int32_t>{-1, 2147483647}));
    // Both ends of the 64-bit range must be readable. The lowest value has no positive
    // counterpart, so it cannot be read as a positive number and then negated.
    EXPECT_EQ(*ListParser::ParseLongList("9223372036854775807;-9223372036854775808"),
              (std::vector<int64_t>{INT64_MAX, INT64_MIN}));
    // Letter case does not matter in separated text.
    EXPECT_EQ(*ListParser::ParseBoolList("true, FALSE ;True"), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(*ListParser::ParseBoolList("[false, true]"), (std::vector<bool>{false, true}));
    // ',' always separates: it is never a decimal point.
    EXPECT_EQ(*ListParser::ParseFloatList("1,5; -2.5e1"), (std::vector<float>{1.0f, 5.0f, -25.0f}));
    EXPECT_EQ(*ListParser::ParseDoubleList("[0.1, 2]"), (std::vector<double>{0.1, 2.0}));
    EXPECT_EQ(*ListParser::ParseIntList("1|2", "|"), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(log_->Count(LogLevel::Exception), 0u);
}

TEST_F(LogCapture, TypedReadersThrowOnABadItemButLogJsonErrors) {
    // One bad item fails the whole list; the good items around it are not returned.
    EXPECT_THROW(ListParser::ParseIntList("1,x,3"), engine::FormatError);
    // One above the largest 32-bit value. Here a number out of range is a FormatError, unlike in
    // the time-span parser, which has OverflowError for it.
    EXPECT_THROW(ListParser::ParseIntList("2147483648"), engine::FormatError);
    EXPECT_THROW(ListParser::ParseIntList("1.5"), engine::FormatError);
    EXPECT_THROW(ListParser::ParseBoolList("true,yes"), engine::FormatError);
    EXPECT_THROW(ListParser::ParseFloatList("1.5.2"), engine::FormatError);
    // What is thrown to the caller is not logged as well.
    EXPECT_EQ(log_->Count(LogLevel::Exception), 0u);

    // In JSON the same sort of mistake gives no list and one log entry per call, four in all.
    // 4294967296 is 2 to the power of 32 and would turn into 0 if it were cut to 32 bits, and
    // 1e300 is far beyond the range of a float.
    EXPECT_FALSE(ListParser::ParseIntList("[1.5]").has_value());
    EXPECT_FALSE(ListParser::ParseIntList("[4294967296]").has_value());
    EXPECT_FALSE(ListParser::ParseBoolList("[1]").has_value());
    EXPECT_FALSE(ListParser::ParseFloatList("[1e300]").has_value());
    EXPECT_EQ(log_->Count(LogLevel::Exception), 4u);
}

TEST_F(LogCapture, ListOfListsSplitsRowsThenValues) {
    using Rows = std::vector<Strings>;
    // By default rows end at a newline and values at a comma or semicolon, so this text gives two
    // rows of two values.
    EXPECT_EQ(*ListParser::ParseStringListList("a, b\nc;d"), (Rows{{"a", "b"}, {"c", "d"}}));
    // The empty middle row is removed, since the option applies to rows too.
    EXPECT_EQ(*ListParser::ParseStringListList("a\n\nb", "", "", kRemove), (Rows{{"a"}, {"b"}}));
    // The first separator argument splits rows and the second splits values within a row.
    EXPECT_EQ(*ListParser::ParseStringListList("a-b|c", "|", "-"), (Rows{{"a", "b"}, {"c"}}));
    // An outer JSON list holds the rows, and an empty inner list stays as an empty row.
    EXPECT_EQ(*ListParser::ParseStringListList(R"([["a"], ["b", "c"], []])"), (Rows{{"a"}, {"b", "c"}, {}}));
    // A row that is itself bad JSON is logged and left empty.
    EXPECT_EQ(*ListParser::ParseStringListList("a\n[b"), (Rows{{"a"}, {}}));
    // The one entry comes from the row "[b", whose bracket selects JSON. The outer list is still
    // returned, with both rows in place.
    EXPECT_EQ(log_->Count(LogLevel::Exception), 1u);
}

// ---- SerializableTimeSpan ---------------------------------------------------------------------------------

struct SpanCase {
    const char* text;
    TimeSpan expected;
};

class TimeSpanTextTest : public testing::TestWithParam<SpanCase> {};

TEST_P(TimeSpanTextTest, Parses) {
    EXPECT_EQ(SerializableTimeSpan::Parse(GetParam().text), GetParam().expected);
}

// A unit letter, in either case, scales the number before it: 0.5d is 12 hours and 1.5h is 90
// minutes. The rounding cases work in milliseconds: 0.0005s is 0.5 and goes up to 1, its negative
// goes to -1, and 1.0000001h is 3600000.36, which rounds to exactly one hour.
INSTANTIATE_TEST_SUITE_P(
    SerializableTimeSpan, TimeSpanTextTest,
    testing::Values(
        SpanCase{"", TimeSpan::Zero}, SpanCase{" \t ", TimeSpan::Zero},
        SpanCase{" 2D ", TimeSpan::FromDays(2)}, SpanCase{"0.5d", TimeSpan::FromHours(12)},
        SpanCase{"45m", TimeSpan::FromMinutes(45)}, SpanCase{"1.5h", TimeSpan::FromMinutes(90)},
        SpanCase{"10s", TimeSpan::FromSeconds(10)}, SpanCase{"90S", TimeSpan::FromSeconds(90)},
        SpanCase{"2 h", TimeSpan::FromHours(2)}, SpanCase{"-1.5h", TimeSpan::FromMinutes(-90)},
        SpanCase{"1e1s", TimeSpan::FromSeconds(10)},
        // Every copy of the unit letter goes from both ends.
        SpanCase{"2dd", TimeSpan::FromDays(2)}, SpanCase{"d2d", TimeSpan::FromDays(2)},
        // Rounded to the millisecond, halves away from zero.
        SpanCase{"0.0004s", TimeSpan::Zero}, SpanCase{"0.0005s", TimeSpan::FromMilliseconds(1)},
        SpanCase{"-0.0005s", TimeSpan::FromMilliseconds(-1)}, SpanCase{"1.0000001h", TimeSpan::FromHours(1)},
        // Standard time-span text; a bare whole number is days.
        SpanCase{"00:00:30", TimeSpan::FromSeconds(30)}, SpanCase{"00:30:00", TimeSpan::FromMinutes(30)},
        SpanCase{"1.00:00:00", TimeSpan::FromDays(1)}, SpanCase{"7.00:00:00", TimeSpan::FromDays(7)},
        SpanCase{"1", TimeSpan::FromDays(1)}, SpanCase{"-00:00:01.5", TimeSpan::FromSeconds(-1.5)}));

TEST(SerializableTimeSpan, MalformedTextFails) {
    // The unit letter is removed first and the rest must be a plain number. "500ms" leaves "500m",
    // "h" leaves nothing, "nand" leaves "nan" and "0x10s" leaves a hexadecimal number, so each of
    // them is refused.
    for (const char* text : {"h", "d", "abc", "500ms", "nand", "1.5x", "1:2:3:4:5", "1.5.5h", "0x10s"}) {
        EXPECT_THROW(SerializableTimeSpan::Parse(text), engine::FormatError) << text;
    }
    // These are readable but out of range, which is a different error from unreadable text.
    // Infinity counts as too large, and 25 is beyond the hour field of the clock form.
    for (const char* text : {"99999999999d", "-99999999999d", "infinityh", "25:00:00"}) {
        EXPECT_THROW(SerializableTimeSpan::Parse(text), engine::OverflowError) << text;
    }
}

TEST(SerializableTimeSpan, TextIsTheStoredTruth) {
    SerializableTimeSpan span(std::string("1.5h"));
    EXPECT_EQ(span.TimeSpan(), TimeSpan::FromMinutes(90));
    // The text is replaced directly, the way a deserialiser fills a field, and OnAfterDeserialize
    // then parses it into the span.
    span._timeSpanText = "2m";
    span.OnAfterDeserialize();
    EXPECT_EQ(span.TimeSpan(), TimeSpan::FromMinutes(2));
    // A missing text stands for zero, as an empty one does in Parse.
    EXPECT_EQ(SerializableTimeSpan(std::nullopt).TimeSpan(), TimeSpan::Zero);
    // The constructor parses at once, so bad text fails there and not at the first use.
    EXPECT_THROW(SerializableTimeSpan(std::string("soon")), engine::FormatError);

    // Settings records store the text and parse it again when read.
    auto read = engine::FromJson<SerializableTimeSpan>(nlohmann::ordered_json("45m"));
    EXPECT_EQ(read.TimeSpan(), TimeSpan::FromMinutes(45));
    // The stored text is written back as it was read, not rebuilt from the parsed span.
    EXPECT_EQ(engine::ToJson(read), nlohmann::ordered_json("45m"));
    EXPECT_EQ(engine::FromJson<SerializableTimeSpan>(nlohmann::ordered_json(nullptr)).TimeSpan(),
              TimeSpan::Zero);
    // A bare number is refused, since the record form is a text or null.
    EXPECT_THROW(engine::FromJson<SerializableTimeSpan>(nlohmann::ordered_json(5)), engine::JsonMappingError);
    // A text of no known form does not fit the record either, so a settings file with one gives the defaults.
    EXPECT_THROW(engine::FromJson<SerializableTimeSpan>(nlohmann::ordered_json("soon")),
                 engine::JsonMappingError);
}

// ---- DateTimeRange ----------------------------------------------------------------------------------------

TEST(DateTimeRange, BothEndsIncluded) {
    // No time of day is given, so the range ends at midnight at the start of 31 October. Noon on
    // the 31st would already be outside.
    DateTimeRange halloween{DateTime(2024, 10, 10), DateTime(2024, 10, 31)};
    EXPECT_TRUE(halloween.IsWithinRange(DateTime(2024, 10, 10)));
    EXPECT_TRUE(halloween.IsWithinRange(DateTime(2024, 10, 31)));
    EXPECT_TRUE(halloween.IsWithinRange(DateTime(2024, 10, 20, 12, 0, 0)));
    // A tick is the smallest step, so this and the next line show that nothing beyond either end
    // is let in.
    EXPECT_FALSE(halloween.IsWithinRange(DateTime(2024, 10, 31).AddTicks(1)));
    EXPECT_FALSE(halloween.IsWithinRange(DateTime(2024, 10, 10).AddTicks(-1)));
    // Plain clock values: the kind is not converted.
    EXPECT_TRUE(halloween.IsWithinRange(DateTime(2024, 10, 31, 0, 0, 0, DateTimeKind::Utc)));
    // A missing window reads as closed.
    EXPECT_FALSE(DateTimeRange{}.IsWithinRange(DateTime(2024, 10, 20)));
}

TEST(DateTimeRange, ReadsTheRemoteJsonForm) {
    // The key "note" is unknown to the range and is ignored.
    auto range = DateTimeRange::Parse(
        R"({"startingTime": "2024-10-25T00:00:00Z", "endingTime": "2024-10-31T12:30:00", "note": 1})");
    // Compared with a value built without a kind, so the kind gets a check of its own. The
    // trailing Z makes this end Utc, while the other end, without a suffix, stays Unspecified: one
    // range can mix the two.
    EXPECT_EQ(range.startingTime, DateTime(2024, 10, 25));
    EXPECT_EQ(range.startingTime.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(range.endingTime, DateTime(2024, 10, 31, 12, 30, 0));
    EXPECT_EQ(range.endingTime.Kind(), DateTimeKind::Unspecified);

    // A null start falls back to the lowest date, which leaves the range open on that side. A date
    // without a time reads as midnight, and the order of the keys does not matter.
    auto partial = DateTimeRange::Parse(R"({"endingTime": "2024-01-02", "startingTime": null})");
    EXPECT_EQ(partial.startingTime, DateTime::MinValue);
    EXPECT_EQ(partial.endingTime, DateTime(2024, 1, 2));

    // Round trip through the engine's record mapping and nlohmann's.
    EXPECT_EQ(engine::FromJson<DateTimeRange>(engine::ToJson(range)), range);
    EXPECT_EQ(nlohmann::json(range).get<DateTimeRange>(), range);
}

TEST(DateTimeRange, MalformedJsonFails) {
    // Text that is not JSON at all, the empty one included, is a FormatError.
    EXPECT_THROW(DateTimeRange::Parse("{"), engine::FormatError);
    EXPECT_THROW(DateTimeRange::Parse(""), engine::FormatError);
    // These are valid JSON that does not fit the record: the root is not an object, a date is not
    // a text, or the text is no date, such as month 13. Null is accepted for an end, but a number
    // or a list is not.
    for (const char* text : {"[]", "5", "\"2024-01-01\"", R"({"startingTime": 5})",
                             R"({"startingTime": "2024-13-01T00:00:00Z"})", R"({"endingTime": "tomorrow"})",
                             R"({"endingTime": ["2024-01-01"]})"}) {
        EXPECT_THROW(DateTimeRange::Parse(text), engine::JsonMappingError) << text;
    }
}

}  // namespace
