// Reads arbitrary bytes as the analytics session record ("SessionSaveData.json"). What reads must be written
// and read back to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "engine/storage/JsonText.h"
#include "sdk/analytics/SessionSaveData.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Zendrel::Analytics::SessionSaveData;
    std::optional<SessionSaveData> record;
    try {
        record = SessionSaveData::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::exception&) {
        return 0;
    }
    if (!record) return 0;
    std::string text;
    engine::JsonText::AppendValue(text, engine::ToJson(*record));
    const auto again = SessionSaveData::Parse(text);
    Require(again.has_value());
    Require(again->InstallUnixSeconds == record->InstallUnixSeconds &&
            again->SessionCount == record->SessionCount);
    return 0;
}
