#pragma once

#include <cstdint>

namespace engine {

// A colour in bytes, as textures and hex strings store it.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t ar, uint8_t ag, uint8_t ab, uint8_t aa) : r(ar), g(ag), b(ab), a(aa) {}

    friend constexpr bool operator==(Color32 x, Color32 y) = default;
};

}  // namespace engine
