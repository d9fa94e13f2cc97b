#pragma once

#include "sdk/crosspromo/CrossPromoInfo.h"

namespace Zendrel::CrossPromo {

// The panel's four events, through the analytics manager ("game" = the app's Id).
class CrossPromoAnalytics {
  public:
    static void LogMainScreenImpression(const CrossPromoInfo& appInfo);  // "cp_main_impr"
    static void LogAppListImpression();                                  // "cp_all_impr"
    static void LogMainScreenClick(const CrossPromoInfo& appInfo);       // "cp_click_game_main"
    static void LogAppListClick(const CrossPromoInfo& appInfo);          // "cp_click_game_all"
};

}  // namespace Zendrel::CrossPromo
