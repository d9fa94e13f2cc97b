/*
 * Reads values from a shared in-memory map through typed getters and checks both the converted
 * result and what was logged on the way. A fixture captures the log, so a conversion that fails
 * and returns the caller's default can be told from one that happens to give the same value. A
 * table of cases sends one stored value under the key "k" through one getter. Separate tests then
 * cover missing keys, string lists, objects, oversized junk and a foreign locale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <locale>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/JsonMapping.h"
#include "sdk/core/DateTimeRange.h"
#include "sdk/remoteconfig/DictionaryRemoteConfigProvider.h"
#include "sdk/remoteconfig/IRemoteConfigProviderExtensions.h"

using engine::DateTime;
using engine::LogLevel;
using Zendrel::Core::DateTimeRange;
using Zendrel::Core::StringSplitOptions;
using Zendrel::RemoteConfig::IRemoteConfigProviderExtensions;
using Zendrel::RemoteConfig::RemoteConfigValue;
using Zendrel::RemoteConfig::RemoteConfigValues;
using Zendrel::RemoteConfig::Providers::DictionaryRemoteConfigProvider;
using Ext = IRemoteConfigProviderExtensions;

namespace {

// The sink is installed while the fixture is built, so it is in place before a test body runs.
// GoogleTest builds a new fixture for each test, which makes log counts start from zero.
class DictionaryTest : public testing::Test {
  protected:
    // Must stay declared before scoped_, which is initialised from it; members are built in
    // declaration order and destroyed in reverse.
    std::shared_ptr<engine::CaptureLogSink> log_ = std::make_shared<engine::CaptureLogSink>();
    engine::ScopedLogSink scoped_{log_};
};

// One stored value read through one getter with the caller's default -1 (or false/"default").
struct ConversionCase {
    // Used as the test's name suffix, so it must be unique in the table and hold only characters
    // GoogleTest accepts there.
    const char* name;
    RemoteConfigValue stored;
    // Holds the getter, its default and the expected result together, since the getters differ in
    // return type and could not share one field.
    std::function<void(const DictionaryRemoteConfigProvider&)> check;
    // True means exactly one Exception record, false means none.
    bool logsFailure;
};

// Needs both bases: the fixture for the captured log, the parameter interface for the table row.
class ConversionTest : public DictionaryTest, public testing::WithParamInterface<ConversionCase> {};

// Checks value and log together, because a result of -1 alone does not tell whether the conversion
// failed.
TEST_P(ConversionTest, ConvertsOrFallsBackToTheCallersDefault) {
    const auto& c = GetParam();
    DictionaryRemoteConfigProvider provider(
        std::make_shared<RemoteConfigValues>(RemoteConfigValues{{"k", c.stored}}));
    c.check(provider);
    // An exact count, so a failure logged twice would also be caught.
    EXPECT_EQ(log_->Count(LogLevel::Exception), c.logsFailure ? 1u : 0u);
}

// Captures by value because the returned lambda runs long after this call has ended. An expected
// -1 equals the default passed here, so those rows lean on logsFailure to prove that the fallback
// was taken.
template <typename T>
std::function<void(const DictionaryRemoteConfigProvider&)> Int(T expected) {
    return [=](const DictionaryRemoteConfigProvider& p) { EXPECT_EQ(Ext::GetInt(p, "k", -1), expected); };
}
// Works as Int does, but through the 64-bit getter, so values beyond the int range can be
// expected.
std::function<void(const DictionaryRemoteConfigProvider&)> Long(int64_t expected) {
    return [=](const DictionaryRemoteConfigProvider& p) { EXPECT_EQ(Ext::GetLong(p, "k", -1), expected); };
}
// The fallback is chosen per row because a bool has just two values. A stored 0 is read with
// fallback true and must give false, so the fallback cannot pass for a conversion.
std::function<void(const DictionaryRemoteConfigProvider&)> Bool(bool expected, bool fallback) {
    return
        [=](const DictionaryRemoteConfigProvider& p) { EXPECT_EQ(Ext::GetBool(p, "k", fallback), expected); };
}
// Compares exactly, which works because the expected values in the table (3.0, 1.5, 1.0, -1.0 and
// infinity) have exact float forms.
std::function<void(const DictionaryRemoteConfigProvider&)> Float(float expected) {
    return
        [=](const DictionaryRemoteConfigProvider& p) { EXPECT_EQ(Ext::GetFloat(p, "k", -1.0f), expected); };
}
// Takes an optional so that a row can expect "no text" (nullopt) as something different from the
// fallback "default".
std::function<void(const DictionaryRemoteConfigProvider&)> Text(std::optional<std::string> expected) {
    return [=](const DictionaryRemoteConfigProvider& p) {
        EXPECT_EQ(Ext::GetString(p, "k", "default"), expected);
    };
}

// A stored object that is neither number, text nor bool, used for conversions that must fail.
const DateTimeRange kWindow{DateTime(2024, 10, 10), DateTime(2024, 10, 31)};
// The expected result of narrowing 1e300, which is far above the largest float of about 3.4e38;
// that counts as a conversion, not as a failure.
constexpr float kInf = std::numeric_limits<float>::infinity();

// The integer edges depend on rounding before the range check. 2147483647.4 rounds to 2147483647
// and fits; 2147483647.5 is a tie that goes to the even 2147483648 and fails; -2147483648.5 goes
// to -2147483648 and fits. The double 9223372036854775808.0 is 2^63, one more than INT64_MAX. A
// text gets no rounding: "7.5" fails where the number 2.5 gives 2. A stored nullptr converts
// quietly to 0 or false instead of giving the caller's default.
INSTANTIATE_TEST_SUITE_P(
    Dictionary, ConversionTest,
    testing::Values(
        // Integers: floats round half to even; texts are invariant; out of range fails.
        ConversionCase{"IntFromFloatRoundsDown", 2.5f, Int(2), false},
        ConversionCase{"IntFromFloatRoundsToEven", 3.5f, Int(4), false},
        ConversionCase{"IntFromNegativeHalf", -2.5, Int(-2), false},
        ConversionCase{"IntFromText", "7", Int(7), false},
        ConversionCase{"IntFromPaddedText", " -7 ", Int(-7), false},
        ConversionCase{"IntFromTrue", true, Int(1), false},
        ConversionCase{"IntFromAbsentIsZero", nullptr, Int(0), false},
        ConversionCase{"IntFromLongInRange", int64_t{-5}, Int(-5), false},
        ConversionCase{"IntFromLongOutOfRange", int64_t{3'000'000'000}, Int(-1), true},
        ConversionCase{"IntFromDoubleAtUpperEdge", 2147483647.4, Int(2147483647), false},
        ConversionCase{"IntFromDoubleOverEdge", 2147483647.5, Int(-1), true},
        ConversionCase{"IntFromDoubleAtLowerEdge", -2147483648.5, Int(-2147483647 - 1), false},
        ConversionCase{"IntFromNaN", std::nan(""), Int(-1), true},
        ConversionCase{"IntFromDecimalText", "7.5", Int(-1), true},
        ConversionCase{"IntFromWord", "seven", Int(-1), true},
        ConversionCase{"IntFromDateWindow", kWindow, Int(-1), true},
        ConversionCase{"IntFromList", RemoteConfigValue::List{"1"}, Int(-1), true},
        ConversionCase{"LongFromBigLong", int64_t{1} << 40, Long(int64_t{1} << 40), false},
        ConversionCase{"LongFromMaxText", "9223372036854775807", Long(INT64_MAX), false},
        ConversionCase{"LongFromHalfDouble", 2.5, Long(2), false},
        ConversionCase{"LongFromTwoToThe63", 9223372036854775808.0, Long(-1), true},
        // Booleans.
        ConversionCase{"BoolFromOne", 1, Bool(true, false), false},
        ConversionCase{"BoolFromZero", 0, Bool(false, true), false},
        ConversionCase{"BoolFromZeroFloat", 0.0f, Bool(false, true), false},
        ConversionCase{"BoolFromTrueText", "True", Bool(true, false), false},
        ConversionCase{"BoolFromUpperText", " FALSE ", Bool(false, true), false},
        ConversionCase{"BoolFromAbsent", nullptr, Bool(false, true), false},
        ConversionCase{"BoolFromYes", "yes", Bool(true, true), true},
        ConversionCase{"BoolFromDateWindow", kWindow, Bool(true, true), true},
        // Floats: invariant text, never the device's decimal comma.
        ConversionCase{"FloatFromInt", 3, Float(3.0f), false},
        ConversionCase{"FloatFromText", "1.5", Float(1.5f), false},
        ConversionCase{"FloatFromCommaText", "1,5", Float(-1.0f), true},
        ConversionCase{"FloatFromHugeDouble", 1e300, Float(kInf), false},
        ConversionCase{"FloatFromTrue", true, Float(1.0f), false},
        // Texts: the value's own form; a stored absent value stays absent.
        ConversionCase{"TextFromTrue", true, Text("True"), false},
        ConversionCase{"TextFromFalse", false, Text("False"), false},
        ConversionCase{"TextFromFloat", 2.5f, Text("2.5"), false},
        ConversionCase{"TextFromFloatShortest", 0.1f, Text("0.1"), false},
        ConversionCase{"TextFromInt", 42, Text("42"), false},
        ConversionCase{"TextFromAbsent", nullptr, Text(std::nullopt), false},
        ConversionCase{"TextFromList", RemoteConfigValue::List{"a", "b"}, Text(R"(["a","b"])"), false}),
    [](const auto& p) { return std::string(p.param.name); });

// A provider without a map and a map without the key must act alike: not found, default returned,
// log untouched.
TEST_F(DictionaryTest, MissingKeysAndMissingMapAreNotFoundWithoutLogging) {
    DictionaryRemoteConfigProvider none;
    EXPECT_TRUE(none.IsInitialized());
    // Starts at 5 so that the 0 written on a miss can be seen; the output is overwritten even when
    // the call returns false.
    int32_t value = 5;
    EXPECT_FALSE(none.TryGetInt("k", value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(Ext::GetString(none, "k", "fallback"), "fallback");

    // Holds some other key, so the next read misses in a filled map and not for want of one.
    auto values = std::make_shared<RemoteConfigValues>(RemoteConfigValues{{"other", 1}});
    DictionaryRemoteConfigProvider provider(values);
    EXPECT_EQ(Ext::GetBool(provider, "k", true), true);
    EXPECT_EQ(log_->Records().size(), 0u);

    // The map is shared, not copied: later changes are seen.
    (*values)["k"] = 9;
    // The same key missed a moment ago, so a miss is not remembered either.
    EXPECT_EQ(Ext::GetInt(provider, "k", 0), 9);
    // The local map still holds 9 under "k", yet the provider must answer the default once it has
    // let go of that map.
    provider.SetValues(nullptr);
    EXPECT_EQ(Ext::GetInt(provider, "k", 0), 0);
}

// Empty entries are dropped when a text is split at commas, whereas a JSON array keeps its empty
// strings.
TEST_F(DictionaryTest, StringListsAlwaysDropEmptyEntries) {
    DictionaryRemoteConfigProvider provider(std::make_shared<RemoteConfigValues>(RemoteConfigValues{
        {"text", "a,,b"},
        {"json", R"(["x", ""])"},
        {"list", RemoteConfigValue::List{"p", "q"}},
        {"absent", nullptr},
        {"number", 3},
        {"broken", "[oops"},
    }));
    // Reused by the calls below, so each success must overwrite what the call before it left
    // there.
    std::optional<std::vector<std::string>> list;
    // Both options must give the same list: "a,,b" splits into "a", "" and "b", and the empty
    // piece goes even with None.
    for (auto options : {StringSplitOptions::None, StringSplitOptions::RemoveEmptyEntries}) {
        ASSERT_TRUE(provider.TryGetStringList("text", list, {}, options));
        EXPECT_EQ(list, (std::vector<std::string>{"a", "b"}));
    }
    // A text holding a JSON array is parsed instead of split, so the "" inside it survives.
    ASSERT_TRUE(provider.TryGetStringList("json", list));
    EXPECT_EQ(list, (std::vector<std::string>{"x", ""}));
    ASSERT_TRUE(provider.TryGetStringList("list", list));
    EXPECT_EQ(list, (std::vector<std::string>{"p", "q"}));
    // A stored absent value counts as found but clears the list, which still held "p" and "q" from
    // the call above.
    ASSERT_TRUE(provider.TryGetStringList("absent", list));
    EXPECT_FALSE(list.has_value());
    // A number has no list form and is reported like a missing key, without a log record.
    EXPECT_FALSE(provider.TryGetStringList("number", list));
    EXPECT_FALSE(provider.TryGetStringList("missing", list));
    EXPECT_EQ(log_->Records().size(), 0u);
    // Bad JSON is found with no list; the parser logs it.
    ASSERT_TRUE(provider.TryGetStringList("broken", list));
    EXPECT_FALSE(list.has_value());
    // The log was empty up to this read, so the one record belongs to "broken".
    EXPECT_EQ(log_->Count(LogLevel::Exception), 1u);
}

// A type with a JSON form: JsonFields is what lets it be filled from a map and written as text in
// the tests below.
struct Promo {
    std::string name;
    int weight = 0;
    std::vector<std::string> apps;
    // The order here is the key order of the written JSON, which a test below compares character
    // by character.
    static constexpr auto JsonFields() {
        return std::tuple{BRIMVALE_JSON_FIELD(Promo, name), BRIMVALE_JSON_FIELD(Promo, weight),
                          BRIMVALE_JSON_FIELD(Promo, apps)};
    }
};

// The target type is deduced from the fallback argument, so the same stored text or map could be
// read as another type. Three different stored forms must all give an equal window; an end date
// without a time, "2024-10-31", means midnight.
TEST_F(DictionaryTest, ObjectsFromThemselvesJsonTextOrNestedMaps) {
    const DateTimeRange window{DateTime(2024, 10, 10), DateTime(2024, 10, 31)};
    DictionaryRemoteConfigProvider provider(std::make_shared<RemoteConfigValues>(RemoteConfigValues{
        {"itself", window},
        {"text", R"({"startingTime": "2024-10-10T00:00:00", "endingTime": "2024-10-31T00:00:00"})"},
        {"map",
         RemoteConfigValue::Map{{"startingTime", "2024-10-10T00:00:00"}, {"endingTime", "2024-10-31"}}},
        {"promo",
         RemoteConfigValue::Map{{"name", "Racer"}, {"weight", 3}, {"apps", RemoteConfigValue::List{"a"}}}},
        {"object", RemoteConfigValue::Object(Promo{"Held", 1, {}})},
        {"number", 5},
        {"absent", nullptr},
        {"badText", "{not json"},
        {"badPromo", RemoteConfigValue::Map{{"weight", "heavy"}}},
    }));
    // Differs from the window at both ends, so a fallback cannot be taken for a successful read.
    const DateTimeRange fallback{DateTime(2000, 1, 1), DateTime(2000, 1, 2)};
    EXPECT_EQ(Ext::GetObject(provider, "itself", fallback), window);
    EXPECT_EQ(Ext::GetObject(provider, "text", fallback), window);
    EXPECT_EQ(Ext::GetObject(provider, "map", fallback), window);
    // Shows that a list nested in a map reaches a vector field.
    auto promo = Ext::GetObject(provider, "promo", Promo{});
    EXPECT_EQ(promo.name, "Racer");
    EXPECT_EQ(promo.weight, 3);
    EXPECT_EQ(promo.apps, (std::vector<std::string>{"a"}));
    // The held Promo comes back directly when its own type is asked for, and as JSON when a text
    // is asked for.
    EXPECT_EQ(Ext::GetObject(provider, "object", Promo{}).name, "Held");
    EXPECT_EQ(Ext::GetString(provider, "object", ""), R"({"name":"Held","weight":1,"apps":[]})");
    // Fixes the count at zero before the failing reads, so the two records expected at the end can
    // come from those alone.
    EXPECT_EQ(log_->Records().size(), 0u);

    // Neither itself, a text nor a map: not found, quietly.
    EXPECT_EQ(Ext::GetObject(provider, "number", fallback), fallback);
    EXPECT_EQ(Ext::GetObject(provider, "absent", fallback), fallback);
    EXPECT_EQ(log_->Records().size(), 0u);
    // A text or map that does not fit is logged.
    EXPECT_EQ(Ext::GetObject(provider, "badText", fallback), fallback);
    // The text "heavy" does not fit the int field, and then the whole fallback is returned, not a
    // Promo with some fields filled.
    EXPECT_EQ(Ext::GetObject(provider, "badPromo", Promo{"fallback"}).name, "fallback");
    EXPECT_EQ(log_->Count(LogLevel::Exception), 2u);
}

TEST_F(DictionaryTest, JunkValuesFallBackWithShortLogLinesAndDeepNestingIsRefused) {
    // Long enough that a log message quoting the value in full would break the size limit checked
    // at the end.
    const std::string junk(100000, 'x');
    // "junk" is no JSON at all, "openString" begins as a proper object but its string never
    // closes, and "deep" is balanced yet 100000 levels deep.
    DictionaryRemoteConfigProvider provider(std::make_shared<RemoteConfigValues>(RemoteConfigValues{
        {"junk", junk},
        {"openString", "{\"startingTime\": \"" + junk},
        {"deep", std::string(100000, '[') + std::string(100000, ']')},
    }));
    const DateTimeRange fallback{DateTime(2000, 1, 1), DateTime(2000, 1, 2)};
    EXPECT_EQ(Ext::GetInt(provider, "junk", -1), -1);
    EXPECT_EQ(Ext::GetFloat(provider, "junk", -1.0f), -1.0f);
    EXPECT_EQ(Ext::GetObject(provider, "junk", fallback), fallback);
    EXPECT_EQ(Ext::GetObject(provider, "openString", fallback), fallback);
    EXPECT_EQ(Ext::GetObject(provider, "deep", fallback), fallback);
    EXPECT_TRUE(log_->Contains(LogLevel::Exception, "nested deeper than 128"));
    // One record for each of the five reads above. This is an ASSERT because the loop below would
    // check nothing on an empty log.
    ASSERT_EQ(log_->Records().size(), 5u);
    // If the check fails, just the first 200 characters are printed, so the test output stays
    // short too.
    for (const auto& record : log_->Records())
        EXPECT_LT(record.message.size(), 600u) << record.message.substr(0, 200);
}

// Has no JsonFields, so it can be held and handed back but not turned into JSON.
struct Opaque {
    int handle = 0;
};

TEST_F(DictionaryTest, ObjectsWithoutAJsonFormAreReturnedAsThemselves) {
    DictionaryRemoteConfigProvider provider(std::make_shared<RemoteConfigValues>(
        RemoteConfigValues{{"opaque", RemoteConfigValue::Object(Opaque{7})}}));
    EXPECT_EQ(Ext::GetObject(provider, "opaque", Opaque{}).handle, 7);
    // Without a JSON form the text is the bare type name, with no namespace in front.
    EXPECT_EQ(Ext::GetString(provider, "opaque", ""), "Opaque");
    EXPECT_EQ(Ext::GetInt(provider, "opaque", -1), -1);
    // The failed int conversion accounts for the single record; reading the object and its text
    // logged no exception.
    EXPECT_EQ(log_->Count(LogLevel::Exception), 1u);
}

// A decimal comma in the process's locale changes nothing.
struct CommaDecimal : std::numpunct<char> {
    // A stream using this locale would write 2.5 as "2,5".
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // "\3" is one character with the value 3, meaning groups of three digits: 1234567 would appear
    // as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

// Covers both directions: numbers written as text and text read as a number.
TEST_F(DictionaryTest, ResultsDoNotDependOnTheLocale) {
    // The locale owns the facet and deletes it with its last user, so the bare new needs no delete
    // here.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    DictionaryRemoteConfigProvider provider(std::make_shared<RemoteConfigValues>(
        RemoteConfigValues{{"f", 2.5f}, {"t", "1.25"}, {"big", 1234567}}));
    EXPECT_EQ(Ext::GetString(provider, "f", ""), "2.5");
    EXPECT_EQ(Ext::GetFloat(provider, "t", 0.0f), 1.25f);
    EXPECT_EQ(Ext::GetString(provider, "big", ""), "1234567");
    // The global locale belongs to the whole process and would affect later tests. The checks
    // above are EXPECTs, which do not leave the function on failure, so this line is still
    // reached.
    std::locale::global(previous);
}

}  // namespace
