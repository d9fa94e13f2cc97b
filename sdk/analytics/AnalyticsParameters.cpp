/*
 * Implements the ordered parameter list of an event, the spend event's parameters and the
 * conversion to JSON. Entries sit in a vector that is searched linearly, and since additions go
 * through Set, keys stay unique. JSON conversion walks that vector, so the output keeps its order.
 */
#include "sdk/analytics/AnalyticsParameters.h"

namespace Zendrel::Analytics {

AnalyticsParameters::AnalyticsParameters(std::initializer_list<Entry> entries) {
    for (const auto& [key, value] : entries)
        Set(key, value);
}

// Setting a, b and then a again leaves the order a, b with the newer value for a.
void AnalyticsParameters::Set(std::string key, AnalyticsValue value) {
    for (auto& entry : _entries) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    _entries.emplace_back(std::move(key), std::move(value));
}

// The pointer leads into the vector, so use it before the next Set or Remove.
const AnalyticsValue* AnalyticsParameters::Find(std::string_view key) const {
    for (const auto& entry : _entries) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

bool AnalyticsParameters::Remove(std::string_view key) {
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        if (it->first == key) {
            // Erasing invalidates the iterator, hence the immediate return; unique keys mean
            // nothing else can match.
            _entries.erase(it);
            return true;
        }
    }
    return false;
}

bool operator==(const AnalyticsParameters& a, const AnalyticsParameters& b) {
    if (a.size() != b.size()) return false;
    // Order counts: the same entries in another sequence are unequal. Kinds are compared too,
    // since different kinds can share one text.
    for (size_t i = 0; i < a._entries.size(); ++i) {
        const auto& [ka, va] = a._entries[i];
        const auto& [kb, vb] = b._entries[i];
        if (ka != kb || va.kind() != vb.kind() || va.ToText() != vb.ToText()) return false;
    }
    return true;
}

AnalyticsValue BalanceValue(const std::optional<CurrencyBalance>& balance) {
    // No balance gives an absent value, while an empty balance gives an empty map.
    if (!balance) return AnalyticsValue();
    AnalyticsValue::Map map;
    for (const auto& [currency, amount] : *balance)
        map.emplace(currency, AnalyticsValue(amount));
    return AnalyticsValue(std::move(map));
}

void SetSpendVirtualCurrencyParameters(AnalyticsParameters& parameters, const std::string& currencyName,
                                       double amountSpent, const std::string& itemGroup,
                                       const std::string& itemName,
                                       const std::optional<CurrencyBalance>& balance) {
    parameters.Set("currency_name", currencyName);
    parameters.Set("item_value", amountSpent);
    parameters.Set("item_group", itemGroup);
    parameters.Set("item_name", itemName);
    parameters.Set("balance", BalanceValue(balance));
}

nlohmann::ordered_json ToJson(const AnalyticsValue& value) {
    if (value.kind() == AnalyticsValue::Kind::Object) {
        // Only values of the Object kind fall back to text, or to null without one; for other
        // kinds an exception reaches the caller.
        try {
            return value.ToJson();
        } catch (const std::exception&) {
            auto text = value.ToText();
            return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
        }
    }
    return value.ToJson();
}

nlohmann::ordered_json ToJson(const AnalyticsParameters* parameters) {
    if (!parameters) return nullptr;
    // Starts as an object so that an empty list gives {} and not null.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : *parameters)
        out[key] = ToJson(value);
    return out;
}

}  // namespace Zendrel::Analytics
