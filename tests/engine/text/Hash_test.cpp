/*
 * Compares MD5 digests and Base64 text with known results, then sends binary data through Base64
 * and back. Inputs are byte ranges with an explicit length, so zero bytes count as data. Decoding
 * returns an optional, which separates refused text from a valid empty result.
 */
#include "engine/text/Hash.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Hash;

TEST(Hash, Md5KnownDigests) {
    EXPECT_EQ(Hash::Md5Hex(std::string_view("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Hash::Md5Hex(std::string_view("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Hash::Md5Hex(std::string_view("The quick brown fox jumps over the lazy dog")),
              "9e107d9d372bb6826bd81d3542a419d6");
    // Bytes, not C strings: an embedded zero counts.
    EXPECT_EQ(Hash::Md5Hex(std::string_view("\0", 1)), "93b885adfe0da089cdf634904fd59f71");
    // The raw digest follows the order of the hex text, so its first byte is 0x90 and its last
    // 0x72.
    const Hash::Md5Digest digest = Hash::Md5(std::string_view("abc"));
    EXPECT_EQ(digest[0], 0x90);
    EXPECT_EQ(digest[15], 0x72);
    const std::vector<uint8_t> bytes = {'a', 'b', 'c'};
    EXPECT_EQ(Hash::Md5(bytes), digest);
}

TEST(Hash, Base64StandardVectors) {
    struct Case {
        const char* plain;
        const char* encoded;
    };
    for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                          Case{"foob", "Zm9vYg=="}, Case{"fooba", "Zm9vYmE="}, Case{"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(Hash::Base64Encode(std::string_view(c.plain)), c.encoded);
        const auto decoded = Hash::Base64Decode(c.encoded);
        ASSERT_TRUE(decoded.has_value()) << c.encoded;
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), c.plain);
    }
    std::vector<uint8_t> all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<uint8_t>(255 - i));
    // Since 37 leaves a remainder of 1 when divided by 3, the lengths 0, 37, 74 and so on cycle
    // through the three padding cases. The last length tested is 222.
    for (size_t n = 0; n <= all.size(); n += 37) {
        const std::vector<uint8_t> part(all.begin(), all.begin() + static_cast<long>(n));
        EXPECT_EQ(Hash::Base64Decode(Hash::Base64Encode(part)), part);
    }
    // The bits 111110 111111 1111 give 62, 63 and, padded with two zeros, 60: `+`, `/` and `8`.
    // This covers both symbols of the standard alphabet.
    EXPECT_EQ(Hash::Base64Encode(std::vector<uint8_t>{0xFB, 0xFF}), "+/8=");
}

TEST(Hash, Base64DecodeIsStrict) {
    // "Zh==" and "Zm9=" have the right shape, but their last digit carries nonzero bits that
    // belong to no byte. Accepting them would let several texts decode to the same data.
    for (const char* text : {"Zg", "Zg=", "Zg===", "Z===", "====", "=Zm9", "Zg==Zg==", "Zm9v Yg==", "Zm9v\n",
                             " Zm9v", "Zm-v", "Zm_v", "Zm9v!", "Zh==", "Zm9="}) {
        EXPECT_FALSE(Hash::Base64Decode(text).has_value()) << text;
    }
    // The explicit length keeps the zeros in the input. Eight characters is a multiple of four, so
    // the length alone cannot reject this text.
    EXPECT_FALSE(Hash::Base64Decode(std::string_view("Zm8=\0\0\0\0", 8)).has_value());
}
