/*
 * Converts float colours to bytes and hex text and back, and gives checked access to components by
 * index. ToHex goes through ToColor32, so text holds clamped, rounded bytes, and a colour read
 * back by FromHex can differ slightly from the original floats.
 */
#include "engine/math/Color.h"

#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

uint8_t ToByte(float v) {
    // Clamping first keeps the cast within 0..255. NaN passes the clamp, but RoundToInt turns it
    // into 0.
    return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

float Color::operator[](int index) const {
    switch (index) {
        case 0:
            return r;
        case 1:
            return g;
        case 2:
            return b;
        case 3:
            return a;
        default:
            throw std::out_of_range("Invalid Color index");
    }
}

float& Color::operator[](int index) {
    switch (index) {
        case 0:
            return r;
        case 1:
            return g;
        case 2:
            return b;
        case 3:
            return a;
        default:
            throw std::out_of_range("Invalid Color index");
    }
}

Color Color::Lerp(Color x, Color y, float t) {
    return LerpUnclamped(x, y, Mathf::Clamp01(t));
}

Color32 Color::ToColor32() const {
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

std::string Color::ToHex() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    Color32 c = ToColor32();
    const uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
    std::string text;
    text.reserve(8);
    for (uint8_t v : bytes) {
        // High digit first: 200 is written as C8.
        text.push_back(kDigits[v >> 4]);
        text.push_back(kDigits[v & 0xF]);
    }
    return text;
}

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    // An even length also keeps text[i + 1] in range below.
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts at 255 and stays there when only six digits are given.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < text.size(); i += 2) {
        int high = HexDigit(text[i]);
        int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // Two digits make one byte: "80" gives 8 * 16 + 0 = 128.
        bytes[i / 2] = static_cast<uint8_t>(high * 16 + low);
    }
    return FromColor32({bytes[0], bytes[1], bytes[2], bytes[3]});
}

}  // namespace engine
