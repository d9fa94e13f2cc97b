/*
 * Loads the ads settings record, brings older records into the list form, and converts the
 * provider choice to and from JSON. TryLoad checks for the file, loads it and runs OnEnable before
 * handing the record out, so its callers get lists that are already folded.
 */
#include "sdk/ads/AdsSettings.h"

#include <filesystem>

#include "engine/storage/Settings.h"
#include "sdk/core/ListParser.h"

namespace Zendrel::Ads {
namespace {

// Emptying the single field keeps a repeated fold from adding the unit twice. A list of "a" with a
// single "b" becomes "a", "b"; blankness is judged on the trimmed text, but the text is added
// untrimmed.
void Fold(std::optional<std::string>& single, std::vector<std::string>& list) {
    if (!single || Core::ListParser::Trim(*single).empty()) return;
    list.push_back(*single);
    single = std::string();
}

}  // namespace

std::optional<AdsSettings> AdsSettings::TryLoad() {
    const auto path = engine::Settings::PathOf(kName);
    std::error_code error;
    // The error_code overload makes a failed file check count as no record instead of throwing.
    if (!path || !std::filesystem::is_regular_file(*path, error)) return std::nullopt;
    AdsSettings settings = engine::Settings::Load<AdsSettings>(kName);
    settings.OnEnable();
    return settings;
}

void AdsSettings::OnEnable() {
    Fold(_applovinAndroidInterstitialAdUnit, _applovinAndroidInterstitialAdUnitList);
    Fold(_applovinAndroidRewardedAdUnit, _applovinAndroidRewardedAdUnitList);
    Fold(_applovinAndroidBannerAdUnit, _applovinAndroidBannerAdUnitList);
    Fold(_applovinIosInterstitialAdUnit, _applovinIosInterstitialAdUnitList);
    Fold(_applovinIosRewardedAdUnit, _applovinIosRewardedAdUnitList);
    Fold(_applovinIosBannerAdUnit, _applovinIosBannerAdUnitList);
}

}  // namespace Zendrel::Ads

namespace engine::json_detail {

using Zendrel::Ads::AdProvider;

void Codec<AdProvider>::Read(const Json& j, AdProvider& out) {
    if (j.is_number_integer()) {
        const int64_t value = j.get<int64_t>();
        // Checked before the cast, so a number such as 3 is reported as a mismatch.
        if (value < 0 || value > 2) Mismatch(j, "IronSource, ApplovinMax or XMediator");
        out = static_cast<AdProvider>(value);
        return;
    }
    // Names must match exactly, including case.
    if (j.is_string()) {
        const auto& name = j.get_ref<const std::string&>();
        if (name == "IronSource") {
            out = AdProvider::IronSource;
            return;
        }
        if (name == "ApplovinMax") {
            out = AdProvider::ApplovinMax;
            return;
        }
        if (name == "XMediator") {
            out = AdProvider::XMediator;
            return;
        }
    }
    Mismatch(j, "IronSource, ApplovinMax or XMediator");
}

Json Codec<AdProvider>::Write(AdProvider v) {
    switch (v) {
        case AdProvider::IronSource:
            return "IronSource";
        case AdProvider::ApplovinMax:
            return "ApplovinMax";
        case AdProvider::XMediator:
            return "XMediator";
    }
    // A value outside the three cases is written as a name that Read accepts.
    return "IronSource";
}

}  // namespace engine::json_detail
