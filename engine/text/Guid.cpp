/*
 * Converts between 16 identifier bytes and their dashed hex text, and makes random identifiers
 * from OpenSSL's generator. TryParse does the checking, and Parse only turns its empty result into
 * an exception. TryParse and ToString both walk the bytes front to back, so what one prints the
 * other reads back unchanged.
 */
#include "engine/text/Guid.h"

#include <openssl/rand.h>

#include <stdexcept>

#include "engine/text/TextErrors.h"

namespace engine {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// Returns -1 for a non-hex character; test for it before combining two digits.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsDashPosition(size_t i) {
    return i == 8 || i == 13 || i == 18 || i == 23;
}

}  // namespace

Guid Guid::NewGuid() {
    Bytes bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        // Never fall back to a weaker generator: these identify players and purchases.
        throw std::runtime_error("Guid: the secure random generator failed");
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Guid(bytes);
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
    if (text.size() != 36) return std::nullopt;
    Bytes bytes{};
    size_t out = 0;
    for (size_t i = 0; i < text.size();) {
        if (IsDashPosition(i)) {
            if (text[i] != '-') return std::nullopt;
            ++i;
            continue;
        }
        const int high = HexValue(text[i]);
        // i + 1 stays in range: the length is 36 and the groups between dashes have even lengths,
        // so the last pair starts at 34. The 32 digits fill the 16 bytes exactly.
        const int low = HexValue(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[out++] = static_cast<uint8_t>(high << 4 | low);
        i += 2;
    }
    return Guid(bytes);
}

Guid Guid::Parse(std::string_view text) {
    auto guid = TryParse(text);
    if (!guid) throw FormatError("Guid: not of the form xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx");
    return *guid;
}

std::string Guid::ToString() const {
    std::string s;
    s.reserve(36);
    for (size_t i = 0; i < bytes_.size(); ++i) {
        // Counted in bytes, not characters: 4 bytes are 8 digits, which puts the first dash at
        // text position 8.
        if (i == 4 || i == 6 || i == 8 || i == 10) s.push_back('-');
        s.push_back(kHex[bytes_[i] >> 4]);
        s.push_back(kHex[bytes_[i] & 0x0F]);
    }
    return s;
}

}  // namespace engine
