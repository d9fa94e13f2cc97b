#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A 128-bit identifier. Text is lower-case "8-4-4-4-12" hex; bytes are kept in text order.
class Guid {
  public:
    using Bytes = std::array<uint8_t, 16>;

    static const Guid Empty;

    constexpr Guid() = default;
    constexpr explicit Guid(const Bytes& bytes) : bytes_(bytes) {}

    // Version 4 (random) from the system's secure generator; throws std::runtime_error if it fails.
    static Guid NewGuid();
    // Exactly "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", hex digits of either case.
    static std::optional<Guid> TryParse(std::string_view text);
    // As TryParse; throws FormatError.
    static Guid Parse(std::string_view text);

    const Bytes& ToBytes() const { return bytes_; }
    std::string ToString() const;
    bool IsEmpty() const { return *this == Empty; }

    friend constexpr bool operator==(const Guid& a, const Guid& b) = default;

  private:
    Bytes bytes_{};
};

inline constexpr Guid Guid::Empty{};

}  // namespace engine
