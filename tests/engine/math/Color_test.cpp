/*
 * Checks how colours turn into hex text and bytes and back, and how colour arithmetic treats alpha
 * and values outside 0 to 1. Conversion to bytes clamps and rounds, while the operators leave
 * their results unclamped.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace engine {
namespace {

TEST(ColorHex, ParsesAndWritesRrggbbaa) {
    // The input may have a leading # and lower-case digits; the output is upper case, without #,
    // and has all eight digits. Six digits mean full alpha, so 00FF00 is written as 00FF00FF.
    struct Case {
        const char* text;
        Color32 bytes;
        const char* written;
    };
    const Case cases[] = {
        {"FF000080", {255, 0, 0, 128}, "FF000080"},          {"00ff7fc0", {0, 255, 127, 192}, "00FF7FC0"},
        {"#12345678", {0x12, 0x34, 0x56, 0x78}, "12345678"}, {"00FF00", {0, 255, 0, 255}, "00FF00FF"},
        {"#abcdef", {0xAB, 0xCD, 0xEF, 255}, "ABCDEFFF"},    {"00000000", {0, 0, 0, 0}, "00000000"},
    };
    for (const auto& c : cases) {
        auto parsed = Color::FromHex(c.text);
        // Must be an ASSERT, because the lines below dereference the optional.
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->ToColor32(), c.bytes) << c.text;
        EXPECT_EQ(parsed->ToHex(), c.written) << c.text;
    }
}

TEST(ColorHex, RejectsAnythingButSixOrEightHexDigits) {
    const char* bad[] = {"",         "#",         "FF00",      "FF00000",  "FF0000000",
                         "GG000000", " FF000000", "FF000000 ", "+F000000", "0xFF0000",
                         "##FF0000", "FF-00000",  "FF00 000",  "ff00000g", "#FF00000\n"};
    for (const char* text : bad)
        EXPECT_FALSE(Color::FromHex(text).has_value()) << '"' << text << '"';
    // A zero character in the middle must be refused too. The length of 8 is given because the
    // string would otherwise end at that character, and the literal is split so that the following
    // zeros don't become part of the octal escape.
    EXPECT_FALSE(Color::FromHex(std::string("FF\0"
                                            "00000",
                                            8))
                     .has_value());
}

TEST(ColorBytes, ClampAndRoundToNearestByte) {
    EXPECT_EQ((Color{1.5f, -0.2f, 0.5f, 1.0f}).ToColor32(), (Color32{255, 0, 128, 255}));
    // Exact halves go to the even byte: 0.1 * 255 = 25.5 becomes 26, while 0.3 * 255 = 76.5
    // becomes 76.
    EXPECT_EQ((Color{0.1f, 0.2f, 0.3f, 0.4f}).ToColor32(), (Color32{26, 51, 76, 102}));
    EXPECT_EQ(Color::grey.ToHex(), "808080FF");
    Color back = Color::FromColor32({51, 102, 153, 204});
    EXPECT_EQ(back, (Color{0.2f, 0.4f, 0.6f, 0.8f}));
    // Counts in an int, since a uint8_t would wrap from 255 to 0 and the loop would never end.
    for (int v = 0; v < 256; ++v) {
        auto b = static_cast<uint8_t>(v);
        ASSERT_EQ(Color::FromColor32({b, b, b, b}).ToColor32(), (Color32{b, b, b, b}));
    }
}

TEST(ColorArithmetic, LerpOperatorsAndConstants) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.25f), (Color{0.25f, 0.25f, 0.25f, 1}));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 2.0f), Color::white);
    EXPECT_EQ(Color::LerpUnclamped(Color::clear, Color::white, 2.0f), (Color{2, 2, 2, 2}));
    // Alpha is added like the other channels, 1 + 1 = 2, and nothing is clamped.
    EXPECT_EQ(Color::red + Color::green, (Color{1, 1, 0, 2}));
    EXPECT_EQ(Color::white * Color::red, Color::red);
    EXPECT_EQ(Color::white * 0.5f, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ((Color{0.2f, 0.4f, 0.6f}).a, 1.0f);
    EXPECT_EQ(Color::clear.a, 0.0f);
    EXPECT_NE(Color::red, Color::blue);
    Color c = Color::yellow;
    EXPECT_FLOAT_EQ(c[3], 1.0f);
    EXPECT_THROW(c[4], std::out_of_range);
}

}  // namespace
}  // namespace engine
