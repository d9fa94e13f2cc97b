/*
 * Fixes how numbers become text and how text becomes numbers, independent of the device's
 * language. Round-trip output is checked against literal texts and then read back through the
 * parsers bit for bit, over edge values and a repeatable pseudo-random stream. Fixed-decimal and
 * grouped output share the half-to-even rule with the rounding functions. Parsers return an empty
 * optional for text they refuse. The last test changes the process-wide locale, repeats a sample
 * of these checks and puts the locale back.
 */
#include "engine/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <stdexcept>
#include <string>

#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"

using engine::NumberFormat;

namespace {

// A deterministic stream of bit patterns, so that the read-back tests cover the whole range of values.
uint64_t NextBits(uint64_t& state) {
    // The caller's state advances on each call and wraps modulo 2^64, so a given seed repeats the
    // same sequence and a failure can be reproduced. The shifts and multiplications below mix high
    // bits into the low ones, which on their own repeat with short periods; the float test takes
    // just the low 32 bits.
    state = state * 6364136223846793005u + 1442695040888963407u;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

}  // namespace

TEST(NumberRoundTrip, DoubleTexts) {
    struct Case {
        double value;
        const char* text;
    };
    // The text is the shortest that reads back to the same double. Small values turn to exponent
    // form below 0.0001. Large ones with few digits do so from 1E+15, while 9007199254740992 needs
    // 16 digits and stays plain. The exponent has a sign and at least two digits, and negative
    // zero keeps its minus.
    for (const Case& c : {
             Case{0.0, "0"},
             Case{-0.0, "-0"},
             Case{1.0, "1"},
             Case{100.0, "100"},
             Case{123.5, "123.5"},
             Case{-2.5, "-2.5"},
             Case{0.1, "0.1"},
             Case{0.0001, "0.0001"},
             Case{0.00001, "1E-05"},
             Case{0.000123, "0.000123"},
             Case{1.5e-7, "1.5E-07"},
             Case{1e20, "1E+20"},
             Case{1e15, "1E+15"},
             Case{1.5e15, "1.5E+15"},
             Case{123456789012345.0, "123456789012345"},
             Case{99999999999999.9, "99999999999999.9"},
             // Seventeen significant digits stay plain until the exponent passes them.
             Case{9007199254740992.0, "9007199254740992"},
             Case{1234567890123456.8, "1234567890123456.8"},
             Case{12345678901234567890.0, "1.2345678901234567E+19"},
             Case{1e100, "1E+100"},
             Case{3.141592653589793, "3.141592653589793"},
             Case{DBL_MAX, "1.7976931348623157E+308"},
             Case{-DBL_MAX, "-1.7976931348623157E+308"},
             Case{DBL_MIN, "2.2250738585072014E-308"},
             Case{DBL_TRUE_MIN, "5E-324"},
             Case{std::numeric_limits<double>::infinity(), "Infinity"},
             Case{-std::numeric_limits<double>::infinity(), "-Infinity"},
             Case{std::numeric_limits<double>::quiet_NaN(), "NaN"},
         }) {
        EXPECT_EQ(NumberFormat::ToRoundTrip(c.value), c.text);
    }
}

TEST(NumberRoundTrip, FloatTexts) {
    struct Case {
        float value;
        const char* text;
    };
    // Floats have their own thresholds: 1e7f already prints as 1E+07, yet 1234567 stays plain, and
    // so does 16777216, which needs eight digits. Digits are the shortest for a float, so
    // 123456789.0f, stored as 123456792, gives 1.2345679E+08.
    for (const Case& c : {
             Case{1.0f / 3.0f, "0.33333334"},
             Case{0.1f, "0.1"},
             Case{-0.0f, "-0"},
             Case{1e-5f, "1E-05"},
             Case{1e7f, "1E+07"},
             Case{1234567.0f, "1234567"},
             Case{16777216.0f, "16777216"},
             Case{123456789.0f, "1.2345679E+08"},
             Case{FLT_MAX, "3.4028235E+38"},
             Case{FLT_MIN, "1.1754944E-38"},
             Case{FLT_TRUE_MIN, "1E-45"},
             Case{std::numeric_limits<float>::infinity(), "Infinity"},
             Case{std::numeric_limits<float>::quiet_NaN(), "NaN"},
         }) {
        EXPECT_EQ(NumberFormat::ToRoundTrip(c.value), c.text);
    }
}

TEST(NumberRoundTrip, EveryKindOfDoubleReadsBackExactly) {
    // An ASSERT inside a lambda leaves just the lambda, so the loops below carry on with the next
    // value after a failure.
    auto check = [](double v) {
        const std::string text = NumberFormat::ToRoundTrip(v);
        const auto back = NumberFormat::TryParseDouble(text);
        ASSERT_TRUE(back.has_value()) << text;
        // NaN never compares equal to itself, and the text "NaN" carries no payload bits, so being
        // NaN is all that can be required.
        if (std::isnan(v)) {
            EXPECT_TRUE(std::isnan(*back));
        } else {
            // Comparing bits rather than values tells -0.0 from 0.0, which == treats as equal.
            EXPECT_EQ(std::bit_cast<uint64_t>(*back), std::bit_cast<uint64_t>(v)) << text;
        }
    };
    // Besides the limits, this takes the largest subnormal, the neighbour of 1.0, and the value
    // just under 1e15, where short numbers switch to exponent form.
    for (double v : {DBL_MIN, DBL_TRUE_MIN, DBL_MAX, -DBL_MAX, std::nextafter(DBL_MIN, 0.0),
                     std::nextafter(1.0, 2.0), std::nextafter(1e15, 0.0), std::nextafter(1e-5, 0.0),
                     0.1 + 0.2, -0.0, std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        check(v);
    }
    uint64_t state = 7;
    for (int i = 0; i < 20000; ++i)
        check(std::bit_cast<double>(NextBits(state)));
}

TEST(NumberRoundTrip, EveryKindOfFloatReadsBackExactly) {
    auto check = [](float v) {
        const std::string text = NumberFormat::ToRoundTrip(v);
        const auto back = NumberFormat::TryParseFloat(text);
        ASSERT_TRUE(back.has_value()) << text;
        if (std::isnan(v)) {
            EXPECT_TRUE(std::isnan(*back));
        } else {
            EXPECT_EQ(std::bit_cast<uint32_t>(*back), std::bit_cast<uint32_t>(v)) << text;
        }
    };
    // The literal 16777217.0f is 2^24 + 1, which a float cannot hold, so it is stored as a
    // neighbouring value before the check runs.
    for (float v : {FLT_MIN, FLT_TRUE_MIN, FLT_MAX, -FLT_MAX, std::nextafter(FLT_MIN, 0.0f), 1e7f,
                    std::nextafter(1e7f, 0.0f), 16777217.0f}) {
        check(v);
    }
    uint64_t state = 11;
    for (int i = 0; i < 20000; ++i)
        check(std::bit_cast<float>(static_cast<uint32_t>(NextBits(state))));
}

TEST(NumberFixed, RoundsHalfToEvenOnTheExactValue) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Rounding looks at the exact binary value, not the decimal literal. 0.125 is a true tie and
    // goes to the even digit, 0.12; 2.675 is stored slightly below the tie and gives 2.67. A minus
    // sign is dropped when the rounded digits are all zero: -0.001 gives 0.00, but -0.006 gives
    // -0.01.
    for (const Case& c : {
             Case{0.125, 2, "0.12"},  // exact ties
             Case{0.375, 2, "0.38"},
             Case{1.125, 2, "1.12"},
             Case{0.5, 0, "0"},
             Case{1.5, 0, "2"},
             Case{2.5, 0, "2"},
             Case{3.5, 0, "4"},
             Case{-2.5, 0, "-2"},
             Case{999.5, 0, "1000"},
             Case{1.005, 2, "1.00"},  // 1.00499999999999989...
             Case{2.675, 2, "2.67"},
             Case{0.045, 2, "0.04"},
             Case{1.0000000000000002, 0, "1"},
             Case{0.1, 20, "0.10000000000000000555"},
             Case{1234.5, 2, "1234.50"},
             Case{9.9999, 3, "10.000"},
             Case{0.0, 0, "0"},
             Case{-0.0, 1, "0.0"},
             Case{-0.001, 2, "0.00"},
             Case{-0.006, 2, "-0.01"},
             Case{1e21, 0, "1000000000000000000000"},
             Case{DBL_TRUE_MIN, 3, "0.000"},
             Case{std::numeric_limits<double>::quiet_NaN(), 2, "NaN"},
             Case{-std::numeric_limits<double>::infinity(), 2, "-Infinity"},
         }) {
        EXPECT_EQ(NumberFormat::ToFixed(c.value, c.decimals), c.text) << c.value << " to " << c.decimals;
    }
    // DBL_MAX is about 1.8E+308, so it has 309 digits before the point, and none may be cut off.
    EXPECT_EQ(NumberFormat::ToFixed(DBL_MAX, 0).size(), 309u);
    EXPECT_THROW(NumberFormat::ToFixed(1.0, -1), std::out_of_range);
    EXPECT_THROW(NumberFormat::ToFixed(1.0, 100), std::out_of_range);
}

TEST(NumberFixed, Grouping) {
    struct Case {
        int64_t value;
        const char* text;
    };
    // INT64_MIN has no positive counterpart in int64_t, so grouping cannot simply negate the value
    // first. The sign does not count as a digit either: -999999 must not become -,999,999.
    for (const Case& c :
         {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{-1000, "-1,000"}, Case{123456, "123,456"},
          Case{1234567, "1,234,567"}, Case{-999999, "-999,999"}, Case{INT64_MAX, "9,223,372,036,854,775,807"},
          Case{INT64_MIN, "-9,223,372,036,854,775,808"}}) {
        EXPECT_EQ(NumberFormat::WithGrouping(c.value), c.text);
    }
    EXPECT_EQ(NumberFormat::ToFixedGrouped(1234.5, 2), "1,234.50");
    EXPECT_EQ(NumberFormat::ToFixedGrouped(-1234567.125, 2), "-1,234,567.12");
    // Rounding comes before grouping. The tie at 999999.5 goes up to the even 1000000, which has
    // one digit more and so needs a second comma.
    EXPECT_EQ(NumberFormat::ToFixedGrouped(999999.5, 0), "1,000,000");
    EXPECT_EQ(NumberFormat::ToFixedGrouped(999.995, 2), "1,000.00");  // 999.99500000000000455...
    EXPECT_EQ(NumberFormat::ToFixedGrouped(99999.994999, 2), "99,999.99");
    EXPECT_EQ(NumberFormat::ToFixedGrouped(12, 0), "12");
    EXPECT_EQ(NumberFormat::ToFixedGrouped(-0.5, 0), "0");
    EXPECT_EQ(NumberFormat::ToFixedGrouped(std::numeric_limits<double>::infinity(), 2), "Infinity");
}

TEST(NumberParse, Integers) {
    EXPECT_EQ(NumberFormat::TryParseInt32(" 42 "), 42);
    EXPECT_EQ(NumberFormat::TryParseInt32("+7"), 7);
    EXPECT_EQ(NumberFormat::TryParseInt32("-0"), 0);
    EXPECT_EQ(NumberFormat::TryParseInt32("\t-2147483648\n"), INT32_MIN);
    EXPECT_EQ(NumberFormat::TryParseInt32("2147483647"), INT32_MAX);
    EXPECT_EQ(NumberFormat::TryParseInt32("007"), 7);
    EXPECT_EQ(NumberFormat::TryParseInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(NumberFormat::TryParseInt64("-9223372036854775808"), INT64_MIN);
    // Refusal covers the whole text: a valid prefix such as 12 in "12a" does not count, and
    // out-of-range values are not clamped. The no-break space literal is split in two because the
    // 5 would otherwise be read as part of the hex escape.
    for (const char* text : {"",
                             " ",
                             "+",
                             "-",
                             "+-1",
                             "-+1",
                             "--1",
                             "++1",
                             "- 1",
                             "1 2",
                             "1,000",
                             "1.0",
                             "1e3",
                             "0x10",
                             "12a",
                             "a12",
                             "2147483648",
                             "-2147483649",
                             "99999999999999999999",
                             "\xC2\xA0"
                             "5",
                             "\xD9\xA1"}) {
        EXPECT_FALSE(NumberFormat::TryParseInt32(text).has_value()) << text;
    }
    EXPECT_FALSE(NumberFormat::TryParseInt64("9223372036854775808").has_value());
    EXPECT_FALSE(NumberFormat::TryParseInt64("-9223372036854775809").has_value());
    EXPECT_FALSE(NumberFormat::TryParseInt64("1_000").has_value());
}

TEST(NumberParse, Doubles) {
    struct Case {
        const char* text;
        double value;
    };
    // Digits and exponent have to be combined before range is judged: thirty decimal places with
    // e30 make exactly 1.0. 4.9e-324 is not the exact smallest double but rounds to it.
    for (const Case& c :
         {Case{"1.5", 1.5}, Case{" -2.5e3 ", -2500.0}, Case{".5", 0.5}, Case{"5.", 5.0},
          Case{"+0.0001", 0.0001}, Case{"1E+20", 1e20}, Case{"1e-5", 1e-5}, Case{"007.25", 7.25},
          Case{"4.9e-324", DBL_TRUE_MIN}, Case{"1.7976931348623157E+308", DBL_MAX},
          Case{"0.000000000000000000000000000001e30", 1.0}, Case{"1000e-3", 1.0}, Case{"Infinity", INFINITY},
          Case{"-infinity", -INFINITY}, Case{"+INFINITY", INFINITY}}) {
        const auto parsed = NumberFormat::TryParseDouble(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.value) << c.text;
    }
    // The fallback 0 is not NaN, so a refused text fails the check as well.
    EXPECT_TRUE(std::isnan(NumberFormat::TryParseDouble("NaN").value_or(0)));
    EXPECT_TRUE(std::isnan(NumberFormat::TryParseDouble(" nan ").value_or(0)));
    // Too small for a double reads as zero and keeps its sign.
    EXPECT_EQ(NumberFormat::TryParseDouble("1e-400"), 0.0);
    // Here the fallback 1 is positive, so a refused text cannot pass as a negative zero.
    EXPECT_TRUE(std::signbit(NumberFormat::TryParseDouble("-1e-400").value_or(1)));
    EXPECT_TRUE(std::signbit(NumberFormat::TryParseDouble("-0").value_or(1)));
    // Zero digits stay zero whatever the exponent, even one too large for an integer type.
    EXPECT_EQ(NumberFormat::TryParseDouble("0e999999999999999999"), 0.0);

    // Overflow is refused, unlike underflow, so 1e400 yields no value rather than infinity. "inf",
    // "nan(1)" and "0x1p3" are forms that strtod accepts, so the parser cannot just hand its input
    // to that function.
    for (const char* text :
         {"",      " ",    ".",       "-",         "+.",      "e5",     ".e5",
          "1e",    "1e+",  "1e-",     "1,5",       "1,000.5", "1.5.6",  "1..5",
          "inf",   "-inf", "Infinit", "Infinityx", "nan(1)",  "0x1p3",  "1.5f",
          "1.5 f", "1 .5", "--1",     "+-1",       "1e400",   "-1e400", "1e99999999999999999999",
          "1d5",   "١"}) {
        EXPECT_FALSE(NumberFormat::TryParseDouble(text).has_value()) << text;
    }
}

TEST(NumberParse, Floats) {
    EXPECT_EQ(NumberFormat::TryParseFloat("0.33333334"), 1.0f / 3.0f);
    EXPECT_EQ(NumberFormat::TryParseFloat("3.4028235e38"), FLT_MAX);
    EXPECT_EQ(NumberFormat::TryParseFloat("1e-45"), FLT_TRUE_MIN);
    EXPECT_EQ(NumberFormat::TryParseFloat("1e-50"), 0.0f);
    EXPECT_EQ(NumberFormat::TryParseFloat("-Infinity"), -INFINITY);
    // 3.5e38 fits a double but lies above FLT_MAX, so the range check has to be made for float.
    EXPECT_FALSE(NumberFormat::TryParseFloat("3.5e38").has_value());
    EXPECT_FALSE(NumberFormat::TryParseFloat("1e39").has_value());
    EXPECT_FALSE(NumberFormat::TryParseFloat("1,5").has_value());
}

TEST(NumberRounding, HalfToEven) {
    struct Case {
        double value, rounded;
    };
    // 4503599627370495.5 is 2^52 - 0.5, near the top of the range where a double can still hold a
    // half; adding 0.5 and truncating is no substitute for the tie rule. From 2^52 up, values are
    // already whole, as with 1e300.
    for (const Case& c :
         {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{3.5, 4}, Case{-0.5, -0.0}, Case{-1.5, -2},
          Case{-2.5, -2}, Case{2.4999999999999996, 2}, Case{2.5000000000000004, 3}, Case{0.49, 0},
          Case{-3.7, -4}, Case{4503599627370495.5, 4503599627370496.0}, Case{1e300, 1e300}}) {
        EXPECT_EQ(NumberFormat::RoundHalfEven(c.value), c.rounded) << c.value;
    }
    // The table cannot show this, because EXPECT_EQ treats -0.0 and 0.0 as equal.
    EXPECT_TRUE(std::signbit(NumberFormat::RoundHalfEven(-0.5)));
    EXPECT_TRUE(std::isnan(NumberFormat::RoundHalfEven(NAN)));
    EXPECT_EQ(NumberFormat::RoundHalfEven(-INFINITY), -INFINITY);

    EXPECT_EQ(NumberFormat::RoundHalfEvenToInt(2.5), 2);
    EXPECT_EQ(NumberFormat::RoundHalfEvenToInt(3.5), 4);
    EXPECT_EQ(NumberFormat::RoundHalfEvenToInt(-7.5), -8);
    EXPECT_EQ(NumberFormat::RoundHalfEvenToInt(2147483646.5), 2147483646);
    // The tie rounds to 2147483648, one past INT_MAX, so the result is clamped. Clamping, and
    // mapping NaN to 0, must happen before the conversion, since casting such a double to int is
    // undefined.
    EXPECT_EQ(NumberFormat::RoundHalfEvenToInt(2147483647.5), INT_MAX);
    EXPECT_EQ(NumberFormat::RoundHalfEvenToInt(1e10), INT_MAX);
    EXPECT_EQ(NumberFormat::RoundHalfEvenToInt(-1e10), INT_MIN);
    EXPECT_EQ(NumberFormat::RoundHalfEvenToInt(INFINITY), INT_MAX);
    EXPECT_EQ(NumberFormat::RoundHalfEvenToInt(NAN), 0);
}

// A device set to a comma-decimal language must not change any text we read or write.
TEST(NumberLocale, CommaDecimalLocaleChangesNothing) {
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE"};
    std::locale german;
    bool found = false;
    // Locale names differ between systems, and the std::locale constructor throws for an unknown
    // one, so the first name that works is taken.
    for (const char* name : names) {
        try {
            german = std::locale(name);
            found = true;
            break;
        } catch (const std::runtime_error&) {
        }
    }
    // scripts/setup generates it: without it this test would prove nothing.
    ASSERT_TRUE(found) << "no German locale installed (scripts/setup generates de_DE.UTF-8)";
    // Both worlds are switched: streams created from now on take the global C++ locale, while
    // printf and strtod follow the C one.
    const std::locale previous = std::locale::global(german);
    std::setlocale(LC_ALL, german.name().c_str());

    EXPECT_EQ(NumberFormat::ToRoundTrip(1.5), "1.5");
    EXPECT_EQ(NumberFormat::ToRoundTrip(1.0f / 3.0f), "0.33333334");
    EXPECT_EQ(NumberFormat::ToFixed(1234.5, 2), "1234.50");
    EXPECT_EQ(NumberFormat::ToFixedGrouped(1234.5, 2), "1,234.50");
    EXPECT_EQ(NumberFormat::TryParseDouble("1.5"), 1.5);
    EXPECT_FALSE(NumberFormat::TryParseDouble("1,5").has_value());
    // One and a half seconds is 15,000,000 ticks, so a second holds ten million, matching the
    // seven decimals in the ISO text below.
    EXPECT_EQ(engine::TimeSpan::Parse("0:00:01.5").Ticks(), 15'000'000);
    EXPECT_EQ(engine::DateTime(2024, 3, 5, 1, 2, 3, engine::DateTimeKind::Utc).ToIso8601String(),
              "2024-03-05T01:02:03.0000000Z");

    // The locale belongs to the whole process, so it must be restored for the tests that follow.
    // The checks above use EXPECT, which carries on after a failure; an ASSERT there would return
    // early and skip these two lines.
    std::locale::global(previous);
    std::setlocale(LC_ALL, "C");
}
