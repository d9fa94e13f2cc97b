/*
 * Picks the app to feature and weeds out records whose Id cannot name a file; dropping has to come
 * before picking, because MainApp returns a pointer into AppInfos and erasing moves that vector's
 * elements.
 */
#include "sdk/crosspromo/CrossPromoConfig.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/text/StringUtil.h"
#include "sdk/core/ListExtensions.h"

namespace Zendrel::CrossPromo {

const CrossPromoInfo* CrossPromoConfig::MainApp() {
    if (MainAppIds.empty()) return nullptr;
    if (RandomizeMainApp) Core::ListExtensions::Shuffle(MainAppIds, 0, -1);
    for (const auto& id : MainAppIds) {
        auto it = std::find_if(AppInfos.begin(), AppInfos.end(),
                               [&](const CrossPromoInfo& info) { return info.Id && *info.Id == id; });
        // An Id without a record is passed over: for the Ids x, a, b where x has no record and a
        // is installed, b is returned.
        if (it == AppInfos.end()) continue;
        if (!it->IsAppInstalled()) return &*it;
    }
    return nullptr;
}

void CrossPromoConfig::DropUnsafeRecords() {
    std::erase_if(AppInfos, [](const CrossPromoInfo& info) {
        if (!info.Id || info.Id->empty() || CrossPromoInfo::IsSafeId(*info.Id)) return false;
        engine::Log::Warning("[CrossPromo] Skipping the app \"" + engine::Excerpt(*info.Id, 80) +
                             "\": an Id may hold only letters, digits, '.', '_' and '-'.");
        return true;
    });
}

}  // namespace Zendrel::CrossPromo
