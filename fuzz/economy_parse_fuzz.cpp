// The remote economy texts come from the network. Every input must be refused with the parser's own error or
// give only values that the validation allows.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/foundation/RemoteConfigEconomyParser.h"

namespace {

using Economy = RemoteConfigEconomy;
using Parser = RemoteConfigEconomyParser;
using Kind = Economy::UpgradeType;

void Require(bool condition) {
    if (!condition) std::abort();
}

bool InPrice(int32_t v) {
    return v >= Economy::MinPrice && v <= Economy::MaxPrice;
}
bool InListPrice(int32_t v) {
    return v >= Economy::MinPrice && v <= Economy::MaxListPrice;
}

// Runs a parser: true when it accepted the text. Anything but the parser's own error is a fault.
template <typename Parse>
bool Accepts(Parse&& parse) {
    try {
        parse();
        return true;
    } catch (const Economy::ParseError&) {
        return false;
    } catch (...) {
        std::abort();
    }
}

void CheckParsers(std::string_view text) {
    const bool plain = Accepts([&] { Parser::CheckPlainJson(text); });

    Accepts([&] {
        const float factor = Parser::ParseUpgradePriceFactor(text);
        Require(std::isfinite(factor) && factor > 0.0f && factor <= Economy::MaxPriceFactor);
    });
    const bool base = Accepts([&] {
        for (const auto& [key, price] : Parser::ParseUpgradeBasePrices(text)) {
            Require(key.first >= 0 && InPrice(price));
        }
    });
    const bool lists = Accepts([&] {
        for (const auto& [key, list] : Parser::ParseUpgradePriceLists(text)) {
            const size_t minimum =
                key.second == Kind::Main ? Economy::MinMainListCount : Economy::MinSideOrArmorListCount;
            Require(key.first >= 0 && (list.empty() || list.size() >= minimum));
            for (int32_t price : list)
                Require(InListPrice(price));
        }
    });
    const bool buy = Accepts([&] {
        for (const auto& [car, price] : Parser::ParseCarBuyPrices(text))
            Require(car >= 0 && InPrice(price));
    });
    const bool gems = Accepts([&] {
        for (const auto& [car, costs] : Parser::ParseSpecialGemCosts(text)) {
            Require(car >= 0 && costs.size() == static_cast<size_t>(Economy::SpecialGemCostCount));
            for (int32_t cost : costs)
                Require(InPrice(cost));
        }
    });
    // Nothing that the strict check refuses reaches the JSON reader.
    if (!plain) Require(!base && !lists && !buy && !gems);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckParsers(text);
    return 0;
}
