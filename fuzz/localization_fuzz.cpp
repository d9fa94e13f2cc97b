// Reads arbitrary bytes as a localisation table. Either it is an object whose texts all load, or it is
// refused with a reason; nothing in between.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/ui/LocalizationTable.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parsed =
        engine::LocalizationTable::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.error.empty()) Require(parsed.texts.empty() && parsed.skipped == 0);
    return 0;
}
