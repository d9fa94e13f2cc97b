// Reads arbitrary bytes as the ad impression counts ("AdsSaveData.json") and, line by line, as no-fill
// cooldown entries of remote configuration. Counts that read must be written and read back the same and are
// never below 0; every cooldown read names an ad unit and lasts a finite time of 0 or more.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/JsonText.h"
#include "sdk/ads/AdUnitCooldownParser.h"
#include "sdk/ads/AdsSaveData.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Zendrel::Ads::AdsSaveData;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    for (const auto& [adUnit, seconds] : Zendrel::Ads::Internal::AdUnitCooldownParser::Parse(lines))
        Require(!adUnit.empty() && std::isfinite(seconds) && seconds >= 0.0);

    std::optional<AdsSaveData> record;
    try {
        record = AdsSaveData::Parse(text);
    } catch (const std::exception&) {
        return 0;
    }
    if (!record) return 0;
    Require(record->InterstitialImpressions >= 0 && record->RewardedImpressions >= 0);
    std::string written;
    engine::JsonText::AppendValue(written, engine::ToJson(*record));
    const auto again = AdsSaveData::Parse(written);
    Require(again.has_value());
    Require(again->InterstitialImpressions == record->InterstitialImpressions &&
            again->RewardedImpressions == record->RewardedImpressions);
    return 0;
}
