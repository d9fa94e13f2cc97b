#pragma once

#include <cstdint>
#include <tuple>

#include "engine/storage/JsonMapping.h"

namespace Zendrel::Ads {

// How many interstitials and rewarded ads (fallback interstitials included) have opened since installation.
struct AdsSaveData {
    int32_t InterstitialImpressions = 0;
    int32_t RewardedImpressions = 0;

    static constexpr auto JsonFields() {
        return std::tuple{BRIMVALE_JSON_FIELD(AdsSaveData, InterstitialImpressions),
                          BRIMVALE_JSON_FIELD(AdsSaveData, RewardedImpressions)};
    }
};

}  // namespace Zendrel::Ads
