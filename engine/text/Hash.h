#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Digests and byte encodings, through OpenSSL's libcrypto.
class Hash {
  public:
    Hash() = delete;

    using Md5Digest = std::array<uint8_t, 16>;

    static Md5Digest Md5(std::span<const uint8_t> bytes);
    static Md5Digest Md5(std::string_view text);
    // The digest of a file's bytes, read in pieces (never whole into memory). Throws std::runtime_error
    // naming the file when it cannot be opened or read.
    static Md5Digest Md5File(const std::filesystem::path& path);
    // Lower-case hex of the digest, 32 characters.
    static std::string Md5Hex(std::span<const uint8_t> bytes);
    static std::string Md5Hex(std::string_view text);

    static std::string ToHex(std::span<const uint8_t> bytes);

    // Standard alphabet with '=' padding.
    static std::string Base64Encode(std::span<const uint8_t> bytes);
    static std::string Base64Encode(std::string_view text);
    // Strict: length a multiple of 4, standard alphabet only, padding only at the end, no whitespace, and
    // unused bits zero (so each byte string has one text). Anything else gives nullopt.
    static std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);
};

}  // namespace engine
