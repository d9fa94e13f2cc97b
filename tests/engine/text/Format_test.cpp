/*
 * Fixes the exact text that Format and the engine string helpers must return, using small literal
 * inputs compared byte for byte. The Format tests go from pattern syntax, through the text form of
 * each argument type, to patterns that must raise FormatError. The StringUtil tests work on raw
 * bytes, with UTF-8 sequences written as escapes. The tests share no state, so they can run in any
 * order.
 */
#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Guid.h"
#include "engine/text/StringUtil.h"
#include "engine/text/TextErrors.h"
#include "engine/text/TimeSpan.h"

using engine::Format;

TEST(Format, PlaceholdersByIndex) {
    EXPECT_EQ(Format("{0} of {1}", 3, 10), "3 of 10");
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    EXPECT_EQ(Format("no placeholders"), "no placeholders");
    EXPECT_EQ(Format(""), "");
    EXPECT_EQ(Format("{0}", ""), "");
    EXPECT_EQ(Format("{{0}} is {0}", 5), "{0} is 5");
    EXPECT_EQ(Format("}}{{"), "}{");
    // Braces pair up from the left: `{{` gives `{`, then `{0}` gives 1, then `}}` gives `}`.
    EXPECT_EQ(Format("{{{0}}}", 1), "{1}");
    EXPECT_EQ(Format("{10}", 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, "ten"), "ten");
    // Placeholder text inside an argument is not expanded again.
    EXPECT_EQ(Format("{0}", "{1}"), "{1}");
}

TEST(Format, ArgumentTexts) {
    const std::string s = "str";
    const std::string_view v = "view";
    EXPECT_EQ(Format("{0} {1} {2} {3}", s, v, 'c', true), "str view c True");
    EXPECT_EQ(Format("{0} {1} {2}", -42, 18446744073709551615ull, int64_t{-9}),
              "-42 18446744073709551615 -9");
    // Floats and doubles use the shortest digits for their own type, so 1.0f / 3.0f must not be
    // widened to double first, which would print extra digits.
    EXPECT_EQ(Format("{0} {1} {2}", 0.1, 1.0f / 3.0f, 1e20), "0.1 0.33333334 1E+20");
    EXPECT_EQ(Format("{0}", engine::TimeSpan(1, 2, 3)), "01:02:03");
    EXPECT_EQ(Format("{0}", engine::Guid::Empty), "00000000-0000-0000-0000-000000000000");
}

TEST(Format, BadPatternsThrow) {
    // With one argument, index 0 is the sole valid one, so "{1}" fails on range and the long digit
    // runs must fail rather than wrap round to a usable index. "{{0}" fails because the escaped
    // brace leaves the final `}` unpaired.
    for (const char* pattern : {"{", "}", "{0", "0}", "{a}", "{}", "{ 0}", "{0 }", "{-1}", "{0:F2}", "{0,5}",
                                "{1}", "{9999999}", "{99999999999999999999999}", "a {0} } b", "{{0}"}) {
        EXPECT_THROW(Format(pattern, "x"), engine::FormatError) << pattern;
    }
}

TEST(StringUtil, CaseAndTrimAreAsciiOnly) {
    EXPECT_EQ(engine::ToLowerInvariant("MiXeD 123 \xC3\x89"), "mixed 123 \xC3\x89");
    EXPECT_EQ(engine::ToUpperInvariant("istanbul \xC3\xA9"), "ISTANBUL \xC3\xA9");
    EXPECT_TRUE(engine::EqualsIgnoreCase("Content-Type", "content-TYPE"));
    EXPECT_FALSE(engine::EqualsIgnoreCase("abc", "abcd"));
    EXPECT_TRUE(engine::StartsWithIgnoreCase("HTTP/1.1 200", "http/"));
    EXPECT_FALSE(engine::StartsWithIgnoreCase("HT", "http"));
    EXPECT_EQ(engine::Trim(" \t\r\n x y \v\f"), "x y");
    EXPECT_EQ(engine::Trim("   "), "");
    EXPECT_EQ(engine::TrimStart("  x "), "x ");
    EXPECT_EQ(engine::TrimEnd("  x "), "  x");
    EXPECT_EQ(engine::Trim("\xC2\xA0x"), "\xC2\xA0x");  // no-break space is not ASCII whitespace
}

TEST(StringUtil, SplitJoinReplace) {
    using V = std::vector<std::string>;
    EXPECT_EQ(engine::Split("a,,b", ','), (V{"a", "", "b"}));
    EXPECT_EQ(engine::Split("a,,b", ',', true), (V{"a", "b"}));
    // Empty input still holds one empty piece; dropping empty pieces then leaves an empty list.
    EXPECT_EQ(engine::Split("", ','), (V{""}));
    EXPECT_EQ(engine::Split("", ',', true), V{});
    EXPECT_EQ(engine::Split(",a,", ','), (V{"", "a", ""}));
    EXPECT_EQ(engine::Join(V{"a", "b", "c"}, ", "), "a, b, c");
    EXPECT_EQ(engine::Join(V{}, ","), "");
    EXPECT_EQ(engine::Replace("a-b-c", "-", "--"), "a--b--c");
    // Matches are taken from the left and do not overlap: the first two letters become b and the
    // third stays.
    EXPECT_EQ(engine::Replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(engine::Replace("abc", "", "x"), "abc");
    EXPECT_TRUE(engine::StartsWith("prefix.rest", "prefix"));
    EXPECT_TRUE(engine::EndsWith("file.json", ".json"));
    EXPECT_TRUE(engine::Contains("haystack", "st"));
}

TEST(StringUtil, ExcerptCutsLongTextAtACharacterAndSaysHowLongItWas) {
    EXPECT_EQ(engine::Excerpt("short", 10), "short");
    EXPECT_EQ(engine::Excerpt(std::string(10, 'a'), 10), std::string(10, 'a'));
    EXPECT_EQ(engine::Excerpt(std::string(100000, 'a'), 8), "aaaaaaaa... (100000 bytes)");
    // "é" is two bytes: a cut inside it keeps the whole character out.
    EXPECT_EQ(engine::Excerpt("abc\xC3\xA9xyz", 4), "abc... (8 bytes)");
    // Without an explicit limit a default applies, and the bound of 220 includes the length note
    // at the end.
    EXPECT_LE(engine::Excerpt(std::string(100000, 'z')).size(), 220u);
}
