/*
 * Computes MD5 digests and converts bytes to hex and Base64, leaving the digest and Base64 work to
 * libcrypto and reporting its failures as exceptions. The text overloads only view their
 * characters as bytes and call the byte versions. Base64Decode checks the whole text itself before
 * libcrypto sees it, because the strict form it promises is narrower than what EVP_DecodeBlock
 * accepts.
 */
#include "engine/text/Hash.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace engine {
namespace {

// The span points into the caller's text, so it must not outlive it.
std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

Hash::Md5Digest Hash::Md5(std::span<const uint8_t> bytes) {
    Md5Digest digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 ||
        length != digest.size()) {
        throw std::runtime_error("Hash: MD5 failed");
    }
    return digest;
}

Hash::Md5Digest Hash::Md5File(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Hash: cannot open " + path.string());
    // The unique_ptr frees the context on every exit, including the throws below.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1)
        throw std::runtime_error("Hash: MD5 failed");
    std::array<char, 64 * 1024> buffer{};
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last read usually comes up short and sets the fail state, yet gcount() still reports
        // its bytes, so they are hashed before the loop tests the stream again. An empty file adds
        // nothing and gives the digest of no bytes.
        const auto got = in.gcount();
        if (got > 0 && EVP_DigestUpdate(context.get(), buffer.data(), static_cast<size_t>(got)) != 1)
            throw std::runtime_error("Hash: MD5 failed");
    }
    // Reaching the end also sets failbit, so only badbit tells a real read error from a normal
    // finish.
    if (in.bad()) throw std::runtime_error("Hash: cannot read " + path.string());
    Md5Digest digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1 || length != digest.size())
        throw std::runtime_error("Hash: MD5 failed");
    return digest;
}

Hash::Md5Digest Hash::Md5(std::string_view text) {
    return Md5(AsBytes(text));
}
std::string Hash::Md5Hex(std::span<const uint8_t> bytes) {
    return ToHex(Md5(bytes));
}
std::string Hash::Md5Hex(std::string_view text) {
    return ToHex(Md5(text));
}

std::string Hash::ToHex(std::span<const uint8_t> bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string s;
    s.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        s.push_back(kHex[b >> 4]);
        s.push_back(kHex[b & 0x0F]);
    }
    return s;
}

std::string Hash::Base64Encode(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return {};
    // Keeps both lengths within int, which EVP_EncodeBlock uses: the largest input, 1610612733
    // bytes, becomes 2147483644 characters.
    if (bytes.size() > static_cast<size_t>(INT32_MAX / 4 * 3))
        throw std::length_error("Hash: input too large");
    // Each started group of 3 bytes takes 4 characters; the extra one holds the NUL that
    // EVP_EncodeBlock writes, and the resize below drops it.
    std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(written));
    return out;
}

std::string Hash::Base64Encode(std::string_view text) {
    return Base64Encode(AsBytes(text));
}

std::optional<std::vector<uint8_t>> Hash::Base64Decode(std::string_view text) {
    if (text.empty()) return std::vector<uint8_t>{};
    if (text.size() % 4 != 0 || text.size() > static_cast<size_t>(INT32_MAX)) return std::nullopt;
    size_t padding = 0;
    // The empty and multiple-of-4 checks above guarantee at least 4 characters here, so size() - 2
    // is valid.
    if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    for (size_t i = 0; i < text.size() - padding; ++i) {
        if (Base64Value(text[i]) < 0) return std::nullopt;
    }
    // The bits after the last byte must be zero: "QR==" and "QQ==" would both decode to "A" otherwise.
    const int last = Base64Value(text[text.size() - padding - 1]);
    if ((padding == 2 && (last & 0x0F) != 0) || (padding == 1 && (last & 0x03) != 0)) return std::nullopt;

    std::vector<uint8_t> out(text.size() / 4 * 3);
    const int written = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    // EVP_DecodeBlock counts padding as zero bytes, so a full decode reports 3 bytes for every 4
    // characters. Those extra bytes are cut off next: "QQ==" decodes to 3 bytes and keeps 1.
    if (written < 0 || static_cast<size_t>(written) != out.size()) return std::nullopt;
    out.resize(out.size() - padding);
    return out;
}

}  // namespace engine
