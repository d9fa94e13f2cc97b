// Durations come from remote configuration and settings records as hand-written text: any text must give a
// duration or fail with our two error types, and a suffixed value is always whole milliseconds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/text/TextErrors.h"
#include "engine/text/TimeSpan.h"
#include "sdk/core/ListParser.h"
#include "sdk/core/SerializableTimeSpan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const engine::TimeSpan span = Zendrel::Core::SerializableTimeSpan::Parse(text);
        const auto trimmed = Zendrel::Core::ListParser::Trim(text);
        const char last = trimmed.empty() ? '\0' : static_cast<char>(trimmed.back() | 0x20);
        if (last == 'd' || last == 'h' || last == 'm' || last == 's') {
            if (span.Ticks() % engine::TimeSpan::TicksPerMillisecond != 0) std::abort();
        }
        if (trimmed.empty() && span != engine::TimeSpan::Zero) std::abort();
    } catch (const engine::FormatError&) {
    } catch (const engine::OverflowError&) {
    }
    return 0;
}
