// Time spans come from remote configuration and saved values: any text must parse or fail cleanly,
// and whatever parses must print in a form that reads back to the same ticks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/text/TextErrors.h"
#include "engine/text/TimeSpan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = engine::TimeSpan::TryParse(text);

    // Parse and TryParse agree, and Parse fails only with our two error types.
    try {
        const engine::TimeSpan value = engine::TimeSpan::Parse(text);
        if (!parsed || value != *parsed) std::abort();
    } catch (const engine::FormatError&) {
        if (parsed) std::abort();
    } catch (const engine::OverflowError&) {
        if (parsed) std::abort();
    }
    if (!parsed) return 0;

    const std::string printed = parsed->ToString();
    const auto back = engine::TimeSpan::TryParse(printed);
    if (!back || back->Ticks() != parsed->Ticks()) std::abort();
    if (back->ToString() != printed) std::abort();

    // Components and totals are defined for every value, MinValue included.
    const engine::TimeSpan v = *parsed;
    if (v.Hours() <= -24 || v.Hours() >= 24 || v.Minutes() <= -60 || v.Minutes() >= 60) std::abort();
    (void)v.TotalDays();
    try {
        (void)v.Duration();
    } catch (const engine::OverflowError&) {
        if (v != engine::TimeSpan::MinValue) std::abort();
    }
    return 0;
}
