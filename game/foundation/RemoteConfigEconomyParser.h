#pragma once

#include <string>
#include <string_view>

#include "game/foundation/RemoteConfigEconomy.h"

// The strict readers of the five remote economy texts. Each throws RemoteConfigEconomy::ParseError with the
// message that the economy's warning carries; nothing else escapes them.
class RemoteConfigEconomyParser {
  public:
    static float ParseUpgradePriceFactor(std::string_view text);
    static RemoteConfigEconomy::UpgradePrices ParseUpgradeBasePrices(std::string_view text);
    static RemoteConfigEconomy::UpgradePriceLists ParseUpgradePriceLists(std::string_view text);
    static RemoteConfigEconomy::CarPrices ParseCarBuyPrices(std::string_view text);
    static RemoteConfigEconomy::SpecialGemCosts ParseSpecialGemCosts(std::string_view text);
    // Plain JSON only: no comments, single quotes, trailing commas, odd numbers or deep nesting.
    static void CheckPlainJson(std::string_view text);

    // Remote text on its way to the log: control characters escaped (a value cannot forge log lines) and what
    // is not UTF-8 replaced.
    static std::string Printable(std::string_view text);
};
