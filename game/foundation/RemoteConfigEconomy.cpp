/*
 * Answers price questions about cars by preferring a remote text over the value the caller passes
 * in from the car record. Every getter names its key and parser and goes through Resolve, which
 * fetches the raw text, reuses the cached parse while that text is unchanged, and otherwise parses
 * it anew. A missing, blank or invalid text comes back as a null pointer, and the getter then
 * falls back to the record. The cache and the set of warnings already given belong to the
 * instance, and the getters change both without locking.
 */
#include "game/foundation/RemoteConfigEconomy.h"

#include "engine/core/Log.h"
#include "game/foundation/RemoteConfigEconomyParser.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"

std::unique_ptr<RemoteConfigEconomy> RemoteConfigEconomy::s_current;

namespace {

// Also true for an empty text. Resolve uses it to treat a blank text as "no override" without a
// warning, where a parser would reject it.
bool IsBlank(std::string_view text) {
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
    }
    return true;
}

}  // namespace

RemoteConfigEconomy& RemoteConfigEconomy::Current() {
    if (!s_current) s_current = CreateCurrent();
    return *s_current;
}

std::unique_ptr<RemoteConfigEconomy> RemoteConfigEconomy::CreateCurrent() {
    return std::make_unique<RemoteConfigEconomy>(
        &RemoteConfigEconomy::ReadRemote, std::nullopt,
        [](const std::string& line) { engine::Log::Warning(line); }, nullptr);
}

void RemoteConfigEconomy::SetCurrentForTests(std::unique_ptr<RemoteConfigEconomy> economy) {
    // Destroys the previous instance, so a reference obtained earlier from Current() must not be
    // used afterwards.
    s_current = std::move(economy);
}

std::optional<std::string> RemoteConfigEconomy::ReadRemote(std::string_view key) {
    using Manager = Zendrel::RemoteConfig::RemoteConfigManager;
    if (!Manager::InstanceExists()) return std::nullopt;
    std::optional<std::string> value;
    if (!Manager::Instance().TryGetString(key, value)) return std::nullopt;
    return value;
}

RemoteConfigEconomy::RemoteConfigEconomy(ReadRemoteFunction readRemote,
                                         std::optional<ForcedValues> forcedValues, LogFunction logWarning,
                                         LogFunction logDebug)
    : _readRemote(std::move(readRemote)),
      _forcedValues(std::move(forcedValues)),
      _logWarning(std::move(logWarning)),
      _logDebug(std::move(logDebug)) {}

// The returned pointer leads into _cache. It holds until a later Resolve of the same key meets a
// different text and overwrites the entry; entries of other keys do not move, since a map keeps
// its nodes in place.
const RemoteConfigEconomy::ParsedValue* RemoteConfigEconomy::Resolve(std::string_view key, Parser parser) {
    std::optional<std::string> raw;
    const char* source = "remote";
    // A forced text wins over the remote one, even when it is blank. Keys absent from the forced
    // map still go to the remote reader.
    if (_forcedValues) {
        if (const auto forced = _forcedValues->find(key); forced != _forcedValues->end()) {
            raw = forced->second;
            source = "define";
        }
    }
    if (!raw && _readRemote) raw = _readRemote(key);

    auto cached = _cache.find(key);
    // Two missing texts compare equal, so a key without a text is also answered from the cache
    // after its first look-up.
    if (cached != _cache.end() && cached->second.Raw == raw) {
        return cached->second.Parsed ? &*cached->second.Parsed : nullptr;
    }

    // Goes up whenever the cache cannot answer, also for a missing or blank text that never
    // reaches the parser.
    ++ParseCount;
    std::optional<ParsedValue> parsed;
    if (raw && !IsBlank(*raw)) {
        std::optional<std::string> failure;
        try {
            parsed = parser(*raw);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        // The insert comes before the test for a logger, so the text counts as warned about even
        // when nobody listens. If a bad text is replaced and later returns, it is parsed again but
        // not reported again.
        if (failure && _warnedValues.insert(std::string(key) + "\n" + *raw).second && _logWarning) {
            _logWarning("RcEconomy " + std::string(key) + " invalid: " +
                        RemoteConfigEconomyParser::Printable(*failure) + "; using today's values");
        }
    }

    if (cached == _cache.end()) cached = _cache.emplace(std::string(key), CachedValue{}).first;
    // A failed parse is stored too, with Parsed empty; without that, the same bad text would be
    // parsed on every price query. The raw text is moved only here because the warning above still
    // needs it.
    cached->second = CachedValue{std::move(raw), std::move(parsed)};
    if (_logDebug) {
        _logDebug("RcEconomy " + std::string(key) +
                  " source=" + (cached->second.Parsed ? source : "fallback"));
    }
    return cached->second.Parsed ? &*cached->second.Parsed : nullptr;
}

float RemoteConfigEconomy::GetUpgradePriceFactor(float recordFactor) {
    const ParsedValue* parsed = Resolve(UpgradePriceFactorPerLevelKey, [](std::string_view t) {
        return ParsedValue(RemoteConfigEconomyParser::ParseUpgradePriceFactor(t));
    });
    // std::get throws if the variant holds another type, so the parser passed with a key must
    // produce the alternative read here. The same pairing holds in the getters below.
    return parsed ? std::get<float>(*parsed) : recordFactor;
}

int32_t RemoteConfigEconomy::GetUpgradeBasePrice(int32_t carId, UpgradeType kind, int32_t recordPrice) {
    const ParsedValue* parsed = Resolve(CarUpgradeBasePricesKey, [](std::string_view t) {
        return ParsedValue(RemoteConfigEconomyParser::ParseUpgradeBasePrices(t));
    });
    if (!parsed) return recordPrice;
    const auto& prices = std::get<UpgradePrices>(*parsed);
    // With {"3":{"main":500}}, car 3 Main costs 500, while car 3 Side and the other cars keep
    // recordPrice.
    const auto it = prices.find({carId, kind});
    return it != prices.end() ? it->second : recordPrice;
}

std::vector<int32_t> RemoteConfigEconomy::GetUpgradePriceList(int32_t carId, UpgradeType kind,
                                                              const std::vector<int32_t>& recordList) {
    const ParsedValue* parsed = Resolve(CarUpgradePriceOverrideListsKey, [](std::string_view t) {
        return ParsedValue(RemoteConfigEconomyParser::ParseUpgradePriceLists(t));
    });
    if (!parsed) return recordList;
    const auto& lists = std::get<UpgradePriceLists>(*parsed);
    const auto it = lists.find({carId, kind});
    // The list is copied out, so the caller's result outlives a later change of the cached text.
    return it != lists.end() ? it->second : recordList;
}

int32_t RemoteConfigEconomy::GetBuyPrice(int32_t carId, int32_t recordPrice) {
    const ParsedValue* parsed = Resolve(CarBuyPricesKey, [](std::string_view t) {
        return ParsedValue(RemoteConfigEconomyParser::ParseCarBuyPrices(t));
    });
    if (!parsed) return recordPrice;
    const auto& prices = std::get<CarPrices>(*parsed);
    const auto it = prices.find(carId);
    return it != prices.end() ? it->second : recordPrice;
}

int32_t RemoteConfigEconomy::GetSpecialGemCost(int32_t carId, int32_t step,
                                               const std::vector<int32_t>& recordCosts) {
    const ParsedValue* parsed = Resolve(CarSpecialGemCostsKey, [](std::string_view t) {
        return ParsedValue(RemoteConfigEconomyParser::ParseSpecialGemCosts(t));
    });
    const std::vector<int32_t>* costs = &recordCosts;
    if (parsed) {
        const auto& remote = std::get<SpecialGemCosts>(*parsed);
        // The remote list replaces the record's list as a whole; the two are never mixed step by
        // step.
        if (const auto it = remote.find(carId); it != remote.end()) costs = &it->second;
    }
    // The sign is tested before the cast, because a negative step would turn into a huge index.
    // With three costs, steps 0 to 2 are valid and step 3 answers 100000; an empty record list
    // answers that for every step.
    if (step < 0 || static_cast<size_t>(step) >= costs->size()) {
        engine::Log::Info("REMOTECONFIGECONOMY: ScoreValues[" + std::to_string(step) + "] NAO EXISTE");
        return MaxPrice;
    }
    return (*costs)[static_cast<size_t>(step)];
}
