// Dates come from HTTP headers (Last-Modified, Date) and from ISO text in configuration and the command
// line. Any text must parse or fail cleanly; whatever parses must print in a form that reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/text/DateTime.h"

using engine::DateTime;
using engine::DateTimeKind;

namespace {

// Two-digit web years depend on the clock; a fixed one keeps every run reproducible.
const bool kClockSet = [] {
    engine::Clock::Set(std::make_shared<engine::ManualClock>(DateTime(2024, 6, 1).Ticks(), 0));
    return true;
}();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)kClockSet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (const auto web = DateTime::ParseWebDate(text)) {
        if (web->Kind() != DateTimeKind::Utc || !DateTime::IsValidTicks(web->Ticks())) std::abort();
        if (web->Ticks() % engine::kTicksPerSecond != 0) std::abort();
        const std::string printed = web->ToWebDateString();
        const auto back = DateTime::ParseWebDate(printed);
        if (!back || back->Ticks() != web->Ticks() || back->ToWebDateString() != printed) std::abort();
    }

    if (const auto iso = DateTime::ParseIso8601(text)) {
        if (iso->Kind() == DateTimeKind::Local || !DateTime::IsValidTicks(iso->Ticks())) std::abort();
        const auto back = DateTime::ParseIso8601(iso->ToIso8601String());
        if (!back || back->Ticks() != iso->Ticks() || back->Kind() != iso->Kind()) std::abort();
    }

    // The input as a custom pattern: tokens or literals, never out of bounds.
    if (size <= 64) (void)DateTime(2024, 3, 5, 10, 20, 30).Format(text);
    return 0;
}
