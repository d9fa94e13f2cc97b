/*
 * Checks Guid as a 16-byte value with one canonical text form: lowercase hex in groups of
 * 8-4-4-4-12. Fresh values are checked for version and variant digits, fixed bytes are written out
 * and read back, and malformed texts are refused. Parse reports a refusal by throwing FormatError,
 * TryParse by returning an empty optional.
 */
#include "engine/text/Guid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/text/TextErrors.h"

using engine::Guid;

TEST(Guid, NewGuidIsRandomVersion4InCanonicalText) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string text = Guid::NewGuid().ToString();
        ASSERT_EQ(text.size(), 36u);
        for (size_t k = 0; k < text.size(); ++k) {
            if (k == 8 || k == 13 || k == 18 || k == 23) {
                EXPECT_EQ(text[k], '-') << text;
            } else {
                EXPECT_TRUE((text[k] >= '0' && text[k] <= '9') || (text[k] >= 'a' && text[k] <= 'f')) << text;
            }
        }
        EXPECT_EQ(text[14], '4') << text;                                          // version
        // Index 19 opens the fourth group. Top bits 10 leave two free bits, so the digit runs from
        // binary 1000 to 1011, which is 8 to b.
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;  // variant 10xx
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 200u);
}

// Bytes appear in the text in storage order, with no swapping inside the first three groups: 0x00
// 0x11 0x22 0x33 gives 00112233. Uppercase input is accepted, but output stays lowercase.
TEST(Guid, TextKeepsByteOrderAndReadsBack) {
    const Guid::Bytes bytes = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                               0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    const Guid guid(bytes);
    EXPECT_EQ(guid.ToString(), "00112233-4455-6677-8899-aabbccddeeff");
    EXPECT_EQ(Guid::Parse("00112233-4455-6677-8899-aabbccddeeff"), guid);
    EXPECT_EQ(Guid::Parse("00112233-4455-6677-8899-AABBCCDDEEFF"), guid);
    EXPECT_EQ(Guid::Parse(guid.ToString()).ToBytes(), bytes);
    const Guid random = Guid::NewGuid();
    EXPECT_EQ(Guid::TryParse(random.ToString()), random);
    EXPECT_NE(random, guid);

    EXPECT_EQ(Guid::Empty.ToString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_TRUE(Guid().IsEmpty());
    EXPECT_FALSE(guid.IsEmpty());
}

TEST(Guid, RejectsOtherShapes) {
    // Several of these are exactly 36 characters long, so a length check is not enough: dashes
    // must sit at their fixed positions and the rest must be hex digits. The `+f` case catches a
    // number parser that would accept a sign.
    for (const char* text :
         {"", "00112233-4455-6677-8899-aabbccddeef", "00112233-4455-6677-8899-aabbccddeeff0",
          "001122334455-6677-8899-aabbccddeeff0", "00112233-4455-6677-8899_aabbccddeeff",
          "0011223-34455-6677-8899-aabbccddeeff", "00112233-4455-6677-8899-aabbccddeefg",
          "{00112233-4455-6677-8899-aabbccddeeff}", "00112233445566778899aabbccddeeff",
          " 00112233-4455-6677-8899-aabbccddeef", "00112233-4455-6677-8899-aabbccddee+f"}) {
        EXPECT_FALSE(Guid::TryParse(text).has_value()) << text;
        EXPECT_THROW(Guid::Parse(text), engine::FormatError) << text;
    }
}
