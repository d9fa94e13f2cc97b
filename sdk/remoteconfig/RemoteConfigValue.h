#pragma once

#include <nlohmann/json.hpp>

#include <any>
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/storage/JsonMapping.h"
#include "sdk/core/DateTimeRange.h"
#include "sdk/core/TypeNames.h"

namespace Zendrel::RemoteConfig {

// One in-code default value: absent, a boolean, a number, a text, a date window, a list of texts, a nested
// map, or any other object held as itself. The To* conversions follow the SDK's value conversion rules and
// throw on a value that does not convert; numbers and texts are read and written in the invariant format,
// never the device's.
class RemoteConfigValue {
  public:
    using List = std::vector<std::string>;
    using Map = std::map<std::string, RemoteConfigValue, std::less<>>;
    enum class Kind {
        Absent,
        Bool,
        Int,
        Long,
        Float,
        Double,
        String,
        DateTimeRange,
        StringList,
        Map,
        Object
    };

    RemoteConfigValue() = default;
    RemoteConfigValue(std::nullptr_t) {}
    RemoteConfigValue(bool value) : _value(value) {}
    template <std::integral I>
    requires(!std::same_as<I, bool>) RemoteConfigValue(I value) {
        if constexpr (sizeof(I) < 4 || (sizeof(I) == 4 && std::is_signed_v<I>)) {
            _value = static_cast<int32_t>(value);
        } else {
            // Unsigned values beyond the 64-bit signed range are not configuration values.
            _value = static_cast<int64_t>(value);
        }
    }
    RemoteConfigValue(float value) : _value(value) {}
    RemoteConfigValue(double value) : _value(value) {}
    RemoteConfigValue(const char* value);
    RemoteConfigValue(std::string value) : _value(std::move(value)) {}
    RemoteConfigValue(std::string_view value) : _value(std::string(value)) {}
    RemoteConfigValue(Core::DateTimeRange value) : _value(value) {}
    RemoteConfigValue(List value) : _value(std::move(value)) {}
    RemoteConfigValue(Map value);

    // Any other type, returned as itself by object reads of that exact type. Types that the engine's JSON
    // mapping can write are also given in their JSON text form.
    template <typename T>
    static RemoteConfigValue Object(T value) {
        RemoteConfigValue v;
        ObjectHolder holder;
        holder.value = std::move(value);
        holder.typeName = Core::TypeNames::Of<T>();
        // Only a type the mapping knows (a complete codec) gets a JSON form.
        if constexpr (requires { sizeof(engine::json_detail::Codec<T>); }) {
            holder.toJson = [](const std::any& a) { return engine::ToJson(std::any_cast<const T&>(a)); };
        }
        v._value = std::move(holder);
        return v;
    }

    Kind kind() const;
    bool IsAbsent() const { return kind() == Kind::Absent; }

    // The stored value when it is exactly a T (List, Map and plain objects included), else null.
    template <typename T>
    const T* As() const {
        if constexpr (std::is_same_v<T, Map>) {
            auto* p = std::get_if<std::shared_ptr<const Map>>(&_value);
            return p ? p->get() : nullptr;
        } else if constexpr (IsAlternative<T>()) {
            return std::get_if<T>(&_value);
        } else {
            auto* holder = std::get_if<ObjectHolder>(&_value);
            return holder ? std::any_cast<T>(&holder->value) : nullptr;
        }
    }

    // Absent reads as false or 0; booleans and numbers convert between each other (true is 1, a floating
    // value becomes an integer rounded half to even, out of range throws engine::OverflowError); a text is
    // parsed ("True"/"False" in any case for booleans); a date window, a list, a map or an object throws
    // engine::FormatError.
    bool ToBool() const;
    int32_t ToInt32() const;
    int64_t ToInt64() const;
    float ToSingle() const;
    // The value's own text form: none for absent, "True"/"False", shortest round-trip numbers, and the JSON
    // text for date windows, lists, maps and objects that the JSON mapping can write (other objects give
    // their simple type name).
    std::optional<std::string> ToText() const;
    // The JSON form (null for absent). Throws engine::FormatError for an object with no JSON mapping.
    nlohmann::ordered_json ToJson() const;

  private:
    struct ObjectHolder {
        std::any value;
        std::string typeName;
        std::function<nlohmann::ordered_json(const std::any&)> toJson;
    };
    using Storage = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string,
                                 Core::DateTimeRange, List, std::shared_ptr<const Map>, ObjectHolder>;

    template <typename T>
    static constexpr bool IsAlternative() {
        return std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
               std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
               std::is_same_v<T, Core::DateTimeRange> || std::is_same_v<T, List>;
    }

    Storage _value;
};

using RemoteConfigValues = RemoteConfigValue::Map;

}  // namespace Zendrel::RemoteConfig
