#pragma once

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/remoteconfig/RemoteConfigValue.h"

namespace Zendrel::Analytics {

// A parameter value: absent, boolean, integer, floating number, text, list, nested map or any other object.
// It is the SDK's one value variant, shared with the custom signals; its text form is ToText() ("True", "42",
// "2.5").
using AnalyticsValue = RemoteConfig::RemoteConfigValue;

// The currencies a player holds after a spend, by name.
using CurrencyBalance = std::map<std::string, double>;

// The parameters of one event: text keys in the order they were first set, any value. Setting a key that is
// already there replaces its value in place.
class AnalyticsParameters {
  public:
    using Entry = std::pair<std::string, AnalyticsValue>;
    using const_iterator = std::vector<Entry>::const_iterator;

    AnalyticsParameters() = default;
    AnalyticsParameters(std::initializer_list<Entry> entries);

    void Set(std::string key, AnalyticsValue value);
    const AnalyticsValue* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    bool Remove(std::string_view key);

    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

    friend bool operator==(const AnalyticsParameters& a, const AnalyticsParameters& b);

  private:
    std::vector<Entry> _entries;
};

// Loggers receive parameters as a shared map that may be absent. It is shared, not copied: a logger that
// changes it changes it for the loggers behind it, and a deferred call sends it as it is then.
using ParameterMap = std::shared_ptr<AnalyticsParameters>;

inline ParameterMap MakeParameters(std::initializer_list<AnalyticsParameters::Entry> entries = {}) {
    return std::make_shared<AnalyticsParameters>(entries);
}

// A balance as a parameter value: a nested map of floating numbers; absent when there is none.
AnalyticsValue BalanceValue(const std::optional<CurrencyBalance>& balance);

// The members of a "spend_virtual_currency" event, set over the caller's parameters.
void SetSpendVirtualCurrencyParameters(AnalyticsParameters& parameters, const std::string& currencyName,
                                       double amountSpent, const std::string& itemGroup,
                                       const std::string& itemName,
                                       const std::optional<CurrencyBalance>& balance);

// JSON of a value for services that take JSON: absent as null, numbers and texts as themselves, lists as
// arrays, maps as objects, objects by their JSON form (their text form when they have none).
nlohmann::ordered_json ToJson(const AnalyticsValue& value);
// An object of the entries in order; an absent map gives null.
nlohmann::ordered_json ToJson(const AnalyticsParameters* parameters);

}  // namespace Zendrel::Analytics
