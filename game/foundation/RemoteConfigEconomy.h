#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// Remote overrides of the car economy. Five remote-configuration texts may replace, car by car, the prices
// that the car records carry. Each text is checked strictly, parsed once and cached until it changes; a bad
// text is warned about once (per key and text) and the records' own values stay in force. Main thread only.
class RemoteConfigEconomy {
  public:
    enum class UpgradeType : int32_t { Main = 0, Side = 1, Armor = 2 };

    static constexpr const char* UpgradePriceFactorPerLevelKey = "upgrade_price_factor_per_level";
    static constexpr const char* CarUpgradeBasePricesKey = "car_upgrade_base_prices";
    static constexpr const char* CarUpgradePriceOverrideListsKey = "car_upgrade_price_override_lists";
    static constexpr const char* CarBuyPricesKey = "car_buy_prices";
    static constexpr const char* CarSpecialGemCostsKey = "car_special_gem_costs";

    static constexpr float MaxPriceFactor = 3.0f;
    static constexpr int32_t MinPrice = 1;
    static constexpr int32_t MaxPrice = 100000;
    static constexpr int32_t MaxListPrice = 2000000000;
    static constexpr int32_t MinMainListCount = 9;
    static constexpr int32_t MinSideOrArmorListCount = 10;
    static constexpr int32_t SpecialGemCostCount = 3;
    static constexpr int32_t MaxJsonDepth = 16;

    // Raw text of a key; none when the key has no text.
    using ReadRemoteFunction = std::function<std::optional<std::string>(std::string_view key)>;
    using LogFunction = std::function<void(const std::string& line)>;
    using ForcedValues = std::map<std::string, std::string, std::less<>>;

    using UpgradeKey = std::pair<int32_t, UpgradeType>;  // car id, kind
    using UpgradePrices = std::map<UpgradeKey, int32_t>;
    using UpgradePriceLists = std::map<UpgradeKey, std::vector<int32_t>>;
    using CarPrices = std::map<int32_t, int32_t>;
    using SpecialGemCosts = std::map<int32_t, std::vector<int32_t>>;
    // One alternative per key: the factor, base prices, price lists, buy prices, gem costs.
    using ParsedValue = std::variant<float, UpgradePrices, UpgradePriceLists, CarPrices, SpecialGemCosts>;

    struct CachedValue {
        std::optional<std::string> Raw;
        std::optional<ParsedValue> Parsed;  // none: the text gives no override
    };

    // What the parsers (RemoteConfigEconomyParser) throw; the getters catch it and warn.
    class ParseError : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    // The shared instance, made by CreateCurrent on first use.
    static RemoteConfigEconomy& Current();
    // Reads through ReadRemote, no forced texts, warnings to the engine's warning log, no debug log.
    static std::unique_ptr<RemoteConfigEconomy> CreateCurrent();
    // Replaces the shared instance; none drops it so that the next Current() makes a fresh one.
    static void SetCurrentForTests(std::unique_ptr<RemoteConfigEconomy> economy);
    // The text of the key from the remote-configuration manager when it exists (it is not created here).
    static std::optional<std::string> ReadRemote(std::string_view key);

    RemoteConfigEconomy(ReadRemoteFunction readRemote, std::optional<ForcedValues> forcedValues,
                        LogFunction logWarning, LogFunction logDebug);

    float GetUpgradePriceFactor(float recordFactor);
    int32_t GetUpgradeBasePrice(int32_t carId, UpgradeType kind, int32_t recordPrice);
    // The remote list of (car, kind) when there is one, possibly empty; else the record list.
    std::vector<int32_t> GetUpgradePriceList(int32_t carId, UpgradeType kind,
                                             const std::vector<int32_t>& recordList);
    int32_t GetBuyPrice(int32_t carId, int32_t recordPrice);
    // Entry `step` of the car's remote gem costs, else of the record's. A step that neither list holds is
    // logged and answers MaxPrice, so that a bad step never makes the weapon free.
    int32_t GetSpecialGemCost(int32_t carId, int32_t step, const std::vector<int32_t>& recordCosts);

    // Parses made so far (a cached text answers without one).
    int32_t ParseCount = 0;

  private:
    using Parser = ParsedValue (*)(std::string_view text);
    // The cached parse of the key's current text; nullptr when it gives no override.
    const ParsedValue* Resolve(std::string_view key, Parser parser);

    ReadRemoteFunction _readRemote;
    std::optional<ForcedValues> _forcedValues;
    LogFunction _logWarning;
    LogFunction _logDebug;
    std::map<std::string, CachedValue, std::less<>> _cache;
    std::set<std::string> _warnedValues;  // key, line feed, raw text

    static std::unique_ptr<RemoteConfigEconomy> s_current;
};
