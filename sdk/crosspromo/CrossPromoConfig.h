#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/storage/JsonMapping.h"
#include "sdk/crosspromo/CrossPromoInfo.h"

namespace Zendrel::CrossPromo {

// What the panel promotes: the value of the remote key "CrossPromoConfig", else the copy set on the panel.
struct CrossPromoConfig {
    std::vector<CrossPromoInfo> AppInfos;
    std::vector<std::string> MainAppIds;
    bool RandomizeMainApp = false;

    static constexpr auto JsonFields() {
        return std::tuple{BRIMVALE_JSON_FIELD(CrossPromoConfig, AppInfos),
                          BRIMVALE_JSON_FIELD(CrossPromoConfig, MainAppIds),
                          BRIMVALE_JSON_FIELD(CrossPromoConfig, RandomizeMainApp)};
    }

    // The first candidate of MainAppIds (shuffled in place first when RandomizeMainApp is set) that has a
    // record whose app is not installed; none when no candidate qualifies.
    const CrossPromoInfo* MainApp();

    // Drops, with a warning each, the records whose Id could not name a file (see CrossPromoInfo::IsSafeId).
    // Records without an Id stay: nothing is cached for them.
    void DropUnsafeRecords();
};

}  // namespace Zendrel::CrossPromo
