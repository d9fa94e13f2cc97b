/*
 * Reads the text of the impression file into a record, mapping the JSON fields first and clamping
 * afterwards, so a stored -3 comes out as 0.
 */
#include "sdk/ads/AdsSaveData.h"

#include <algorithm>

#include "engine/storage/JsonText.h"

namespace Zendrel::Ads {

std::optional<AdsSaveData> AdsSaveData::Parse(std::string_view text) {
    const auto json = engine::JsonText::Parse(text);
    if (json.is_null()) return std::nullopt;
    AdsSaveData read;
    engine::FromJson(json, read);
    read.InterstitialImpressions = std::max(read.InterstitialImpressions, 0);
    read.RewardedImpressions = std::max(read.RewardedImpressions, 0);
    return read;
}

}  // namespace Zendrel::Ads
