#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>

#include "engine/storage/JsonMapping.h"

namespace Zendrel::Analytics {

// When the application first ran and how many sessions it has had ("SessionSaveData.json").
struct SessionSaveData {
    int64_t InstallUnixSeconds = 0;  // UTC seconds since 1970 of the first session; 0 means not set yet
    int32_t SessionCount = 0;

    static constexpr auto JsonFields() {
        return std::tuple{BRIMVALE_JSON_FIELD(SessionSaveData, InstallUnixSeconds),
                          BRIMVALE_JSON_FIELD(SessionSaveData, SessionCount)};
    }

    // The record in the file's text; nullopt for the JSON null. Throws for text that is not such a record.
    static std::optional<SessionSaveData> Parse(std::string_view text);
};

}  // namespace Zendrel::Analytics
