#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/text/DateTime.h"

// Mapping between C++ records and JSON. A record lists its fields once, by JSON name:
//
//     struct Ranking {
//         std::string name;
//         int score = 0;
//         static constexpr auto JsonFields() {
//             return std::tuple{engine::JsonField{"name", &Ranking::name}, engine::JsonField{"pts",
//             &Ranking::score}};
//         }
//     };
//
// FromJson reads members by name: missing members keep the record's defaults, unknown members are ignored,
// null leaves a field at its default (and empties a std::optional). A member of the wrong JSON type is an
// error naming the member. ToJson writes the fields in the order listed. Field types: bool, integers
// (range-checked), float and double (NaN and the infinities as the strings "NaN", "Infinity", "-Infinity"),
// std::string, DateTime (its ticks; loads as Unspecified), Color ({"r","g","b","a"}), std::optional,
// std::vector, std::map<std::string, X>, other records, and ordered_json itself for data kept as it is.

namespace engine {

template <typename Record, typename Member>
struct JsonField {
    std::string_view name;
    Member Record::*member;
};
template <typename Record, typename Member>
JsonField(const char*, Member Record::*) -> JsonField<Record, Member>;

template <typename T>
concept JsonRecord = requires {
    T::JsonFields();
};

// Shorthand for a field whose JSON name is the C++ name.
#define BRIMVALE_JSON_FIELD(Type, field) \
    ::engine::JsonField {                \
#field, &Type::field             \
    }

// A JSON value that does not fit the record. Member() is the path from the root, e.g. "entries[2].score".
class JsonMappingError : public std::runtime_error {
  public:
    JsonMappingError(std::string member, std::string problem);
    const std::string& Member() const { return member_; }
    const std::string& Problem() const { return problem_; }
    const char* what() const noexcept override { return message_.c_str(); }
    // Called on the way out of nested values to put the parent's part of the path in front.
    void PrependMember(std::string_view part);

  private:
    void Compose();
    std::string member_;
    std::string problem_;
    std::string message_;
};

namespace json_detail {

using Json = nlohmann::ordered_json;

[[noreturn]] void Mismatch(const Json& value, std::string_view expected);
[[noreturn]] void OutOfRange(const Json& value, std::string_view type);
[[noreturn]] void IntegerOutOfRange(const Json& value, bool isSigned, int bits);
void ReadInt64(const Json& value, int64_t& out);
void ReadUInt64(const Json& value, uint64_t& out);
void ReadBool(const Json& value, bool& out);
void ReadFloat(const Json& value, float& out);
void ReadDouble(const Json& value, double& out);
void ReadString(const Json& value, std::string& out);
void ReadDateTime(const Json& value, DateTime& out);
void ReadColor(const Json& value, Color& out);
Json WriteColor(const Color& value);
void ExpectObject(const Json& value);
void ExpectArray(const Json& value);
std::string IndexPart(size_t index);
std::string KeyPart(std::string_view key);

template <typename T>
struct Codec;

[[noreturn]] void UnknownEnum(const Json& value, std::string_view what);

// An enum in JSON by its name, or by its number for data written by older builds or the platform; a name
// or number not in the table is an error naming what the value was for.
template <typename Enum, size_t N>
void ReadEnum(const Json& j, Enum& out, const std::pair<const char*, Enum> (&names)[N], const char* what) {
    if (j.is_string()) {
        for (const auto& [name, value] : names) {
            if (j.get_ref<const std::string&>() == name) {
                out = value;
                return;
            }
        }
        UnknownEnum(j, what);
    }
    if (!j.is_number_integer()) Mismatch(j, std::string("the name of a ") + what);
    for (const auto& [name, value] : names) {
        if (j.get<int64_t>() == static_cast<int64_t>(value)) {
            out = value;
            return;
        }
    }
    UnknownEnum(j, what);
}

// The name; the number for a value the table does not name.
template <typename Enum, size_t N>
Json WriteEnum(Enum v, const std::pair<const char*, Enum> (&names)[N]) {
    for (const auto& [name, value] : names) {
        if (value == v) return name;
    }
    return static_cast<int64_t>(v);
}

template <typename T>
inline constexpr bool kIsOptional = false;
template <typename T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

// Null leaves a value at its default; only an optional reads it (as absent).
template <typename T>
void ReadInto(const Json& value, T& out) {
    if constexpr (!kIsOptional<T>) {
        if (value.is_null()) return;
    }
    Codec<T>::Read(value, out);
}

template <typename T>
Json WriteOf(const T& value) {
    return Codec<T>::Write(value);
}

template <>
struct Codec<bool> {
    static void Read(const Json& j, bool& out) { ReadBool(j, out); }
    static Json Write(bool v) { return v; }
};

template <std::integral T>
struct Codec<T> {
    static void Read(const Json& j, T& out) {
        if constexpr (std::is_signed_v<T>) {
            int64_t v = 0;
            ReadInt64(j, v);
            if (!std::in_range<T>(v)) IntegerOutOfRange(j, true, sizeof(T) * 8);
            out = static_cast<T>(v);
        } else {
            if (j.is_number_integer() && !j.is_number_unsigned() && j.get<int64_t>() < 0) {
                IntegerOutOfRange(j, false, sizeof(T) * 8);
            }
            uint64_t v = 0;
            ReadUInt64(j, v);
            if (!std::in_range<T>(v)) IntegerOutOfRange(j, false, sizeof(T) * 8);
            out = static_cast<T>(v);
        }
    }
    static Json Write(T v) { return v; }
};

template <>
struct Codec<float> {
    static void Read(const Json& j, float& out) { ReadFloat(j, out); }
    static Json Write(float v);
};

template <>
struct Codec<double> {
    static void Read(const Json& j, double& out) { ReadDouble(j, out); }
    static Json Write(double v);
};

template <>
struct Codec<std::string> {
    static void Read(const Json& j, std::string& out) { ReadString(j, out); }
    static Json Write(const std::string& v) { return v; }
};

template <>
struct Codec<DateTime> {
    static void Read(const Json& j, DateTime& out) { ReadDateTime(j, out); }
    static Json Write(const DateTime& v) { return v.Ticks(); }
};

template <>
struct Codec<Color> {
    static void Read(const Json& j, Color& out) { ReadColor(j, out); }
    static Json Write(const Color& v) { return WriteColor(v); }
};

template <>
struct Codec<Json> {
    static void Read(const Json& j, Json& out) { out = j; }
    static Json Write(const Json& v) { return v; }
};

template <typename T>
struct Codec<std::optional<T>> {
    static void Read(const Json& j, std::optional<T>& out) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        T value{};
        Codec<T>::Read(j, value);
        out = std::move(value);
    }
    static Json Write(const std::optional<T>& v) { return v ? WriteOf(*v) : Json(nullptr); }
};

template <typename T>
struct Codec<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& out) {
        ExpectArray(j);
        std::vector<T> items;
        items.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            T& item = items.emplace_back();
            try {
                ReadInto(j[i], item);
            } catch (JsonMappingError& e) {
                e.PrependMember(IndexPart(i));
                throw;
            }
        }
        out = std::move(items);
    }
    static Json Write(const std::vector<T>& v) {
        Json array = Json::array();
        for (const T& item : v)
            array.push_back(WriteOf(item));
        return array;
    }
};

template <typename T>
struct Codec<std::map<std::string, T>> {
    static void Read(const Json& j, std::map<std::string, T>& out) {
        ExpectObject(j);
        std::map<std::string, T> items;
        for (const auto& [key, value] : j.items()) {
            T& item = items[key];
            try {
                ReadInto(value, item);
            } catch (JsonMappingError& e) {
                e.PrependMember(KeyPart(key));
                throw;
            }
        }
        out = std::move(items);
    }
    static Json Write(const std::map<std::string, T>& v) {
        Json object = Json::object();
        for (const auto& [key, item] : v)
            object[key] = WriteOf(item);
        return object;
    }
};

template <JsonRecord T>
struct Codec<T> {
    static void Read(const Json& j, T& out) {
        ExpectObject(j);
        std::apply([&](const auto&... field) { (ReadField(j, out, field), ...); }, T::JsonFields());
    }
    static Json Write(const T& v) {
        Json object = Json::object();
        std::apply([&](const auto&... field) { (WriteField(object, v, field), ...); }, T::JsonFields());
        return object;
    }

  private:
    // Owner may be a base of T: fields inherited from it are listed as &T::field, which names the base.
    template <typename Owner, typename Member>
    static void ReadField(const Json& j, T& out, const JsonField<Owner, Member>& field) {
        auto it = j.find(field.name);
        if (it == j.end()) return;
        try {
            ReadInto(*it, out.*field.member);
        } catch (JsonMappingError& e) {
            e.PrependMember(field.name);
            throw;
        }
    }
    template <typename Owner, typename Member>
    static void WriteField(Json& object, const T& v, const JsonField<Owner, Member>& field) {
        object.emplace(std::string(field.name), WriteOf(v.*field.member));
    }
};

}  // namespace json_detail

// Reads json onto record (a record's members keep what they hold when the JSON has no value for them).
// Throws JsonMappingError.
template <typename T>
void FromJson(const nlohmann::ordered_json& json, T& record) {
    json_detail::ReadInto(json, record);
}

template <typename T>
T FromJson(const nlohmann::ordered_json& json) {
    T record{};
    FromJson(json, record);
    return record;
}

template <typename T>
nlohmann::ordered_json ToJson(const T& record) {
    return json_detail::WriteOf(record);
}

}  // namespace engine
