#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>

#include "engine/storage/JsonMapping.h"

namespace Zendrel::Ads {

// How many interstitials and rewarded ads (fallback interstitials included) have opened since installation.
struct AdsSaveData {
    int32_t InterstitialImpressions = 0;
    int32_t RewardedImpressions = 0;

    // The file's text as a record: none for the JSON null; a missing field is 0, a count below 0 reads as 0,
    // other fields are ignored. Throws for text that is not such a record (or nests too deep).
    static std::optional<AdsSaveData> Parse(std::string_view text);

    static constexpr auto JsonFields() {
        return std::tuple{BRIMVALE_JSON_FIELD(AdsSaveData, InterstitialImpressions),
                          BRIMVALE_JSON_FIELD(AdsSaveData, RewardedImpressions)};
    }
};

}  // namespace Zendrel::Ads
