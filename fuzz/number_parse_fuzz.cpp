// Numbers arrive as text from remote configuration, save files and the network. Every input must parse
// or fail cleanly, and every parsed value must print in a form that reads back to the same bits.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/text/NumberFormat.h"

using engine::NumberFormat;

namespace {

void CheckDouble(double v, size_t seed) {
    const auto back = NumberFormat::TryParseDouble(NumberFormat::ToRoundTrip(v));
    if (!back) std::abort();
    if (std::isnan(v) ? !std::isnan(*back) : std::bit_cast<uint64_t>(*back) != std::bit_cast<uint64_t>(v)) {
        std::abort();
    }
    const int decimals = static_cast<int>(seed % 24);
    const std::string fixed = NumberFormat::ToFixed(v, decimals);
    const auto fixedBack = NumberFormat::TryParseDouble(fixed);
    if (!fixedBack) std::abort();
    // Rounding to `decimals` places moves a value by at most half a unit in the last place, and reading
    // the text back adds at most the spacing of doubles near it.
    const double tolerance = 0.5 * std::pow(10.0, -decimals) + std::fabs(v) * 4e-16;
    if (std::isfinite(v) && std::fabs(*fixedBack - v) > tolerance) std::abort();
    (void)NumberFormat::ToFixedGrouped(v, decimals);
    const double rounded = NumberFormat::RoundHalfEven(v);
    if (std::isfinite(v) && (rounded != std::floor(rounded) || std::fabs(rounded - v) > 0.5)) std::abort();
    (void)NumberFormat::RoundHalfEvenToInt(v);
}

void CheckFloat(float v) {
    const auto back = NumberFormat::TryParseFloat(NumberFormat::ToRoundTrip(v));
    if (!back) std::abort();
    if (std::isnan(v) ? !std::isnan(*back) : std::bit_cast<uint32_t>(*back) != std::bit_cast<uint32_t>(v)) {
        std::abort();
    }
}

std::string WithoutCommas(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c != ',') out.push_back(c);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (const auto i = NumberFormat::TryParseInt32(text)) {
        if (NumberFormat::TryParseInt32(std::to_string(*i)) != *i) std::abort();
        if (NumberFormat::TryParseInt64(text) != static_cast<int64_t>(*i)) std::abort();
    }
    if (const auto i = NumberFormat::TryParseInt64(text)) {
        if (WithoutCommas(NumberFormat::WithGrouping(*i)) != std::to_string(*i)) std::abort();
        // Every integer is also a valid floating-point text.
        if (!NumberFormat::TryParseDouble(text)) std::abort();
    }
    if (const auto d = NumberFormat::TryParseDouble(text)) CheckDouble(*d, size);
    if (const auto f = NumberFormat::TryParseFloat(text)) CheckFloat(*f);

    // Raw bit patterns too, so that every double and float gets printed, not only those that parse.
    if (size >= 8) {
        uint64_t bits = 0;
        for (size_t k = 0; k < 8; ++k)
            bits = bits << 8 | data[k];
        CheckDouble(std::bit_cast<double>(bits), size);
        CheckFloat(std::bit_cast<float>(static_cast<uint32_t>(bits)));
    }
    return 0;
}
