// Date windows come from remote configuration as JSON: any text must read or fail with our error types, and a
// window that reads writes back to JSON that reads to the same window.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/storage/JsonMapping.h"
#include "engine/text/TextErrors.h"
#include "sdk/core/DateTimeRange.h"

using Zendrel::Core::DateTimeRange;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    DateTimeRange range;
    try {
        range = DateTimeRange::Parse(text);
    } catch (const engine::FormatError&) {
        return 0;
    } catch (const engine::JsonMappingError&) {
        return 0;
    }
    const DateTimeRange back = DateTimeRange::FromJson(range.ToJson());
    if (!(back == range)) std::abort();
    if (back.startingTime.Kind() != range.startingTime.Kind()) std::abort();
    (void)range.IsWithinRange(range.startingTime);
    return 0;
}
