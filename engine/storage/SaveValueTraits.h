#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/storage/JsonMapping.h"
#include "engine/storage/JsonText.h"
#include "engine/text/DateTime.h"

namespace engine {

// A save file that does not parse, a value of another type than asked for, or a value that does not read.
class SaveFileError : public std::runtime_error {
  public:
    explicit SaveFileError(const std::string& message) : std::runtime_error(message) {}
};

// How a value type is kept in a save file: its type tag, its JSON text, and how to read it back. Read throws
// (SaveFileError or any std::exception) when the JSON does not hold such a value. Specialise it for more
// types.
template <typename T>
struct SaveValueTraits;

template <>
struct SaveValueTraits<int32_t> {
    static constexpr std::string_view tag = "int";
    static void Write(std::string& out, int32_t value) { JsonText::AppendInt(out, value); }
    static int32_t Read(const nlohmann::ordered_json& json);
};

template <>
struct SaveValueTraits<bool> {
    static constexpr std::string_view tag = "bool";
    static void Write(std::string& out, bool value) { out += value ? "true" : "false"; }
    static bool Read(const nlohmann::ordered_json& json);
};

// NaN and the infinities are not JSON numbers: they are stored as the strings "NaN", "Infinity" and
// "-Infinity", and those strings read back (for double too).
template <>
struct SaveValueTraits<float> {
    static constexpr std::string_view tag = "float";
    static void Write(std::string& out, float value) { JsonText::AppendFloat(out, value); }
    static float Read(const nlohmann::ordered_json& json);
};

template <>
struct SaveValueTraits<double> {
    static constexpr std::string_view tag = "double";
    static void Write(std::string& out, double value) { JsonText::AppendDouble(out, value); }
    static double Read(const nlohmann::ordered_json& json);
};

template <>
struct SaveValueTraits<std::string> {
    static constexpr std::string_view tag = "string";
    static void Write(std::string& out, const std::string& value) { JsonText::AppendString(out, value); }
    static std::string Read(const nlohmann::ordered_json& json);
};

template <>
struct SaveValueTraits<Color> {
    static constexpr std::string_view tag = "Color";
    static void Write(std::string& out, const Color& value);
    static Color Read(const nlohmann::ordered_json& json);
};

// Only the clock reading is kept: a loaded date-time has kind Unspecified.
template <>
struct SaveValueTraits<DateTime> {
    static constexpr std::string_view tag = "DateTime";
    static void Write(std::string& out, const DateTime& value);
    static DateTime Read(const nlohmann::ordered_json& json);
};

template <>
struct SaveValueTraits<std::vector<int32_t>> {
    static constexpr std::string_view tag = "List<int>";
    static void Write(std::string& out, const std::vector<int32_t>& value);
    static std::vector<int32_t> Read(const nlohmann::ordered_json& json);
};

template <>
struct SaveValueTraits<std::vector<std::string>> {
    static constexpr std::string_view tag = "List<string>";
    static void Write(std::string& out, const std::vector<std::string>& value);
    static std::vector<std::string> Read(const nlohmann::ordered_json& json);
};

// A record mapped with JsonFields() (see JsonMapping.h) that names its own tag:
//     static constexpr std::string_view kSaveTag = "RankingRecord";
// is stored as an object of its fields by JSON name, with no further declaration.
template <typename T>
concept SaveRecord = JsonRecord<T> && requires {
    { T::kSaveTag } -> std::convertible_to<std::string_view>;
};

template <typename T>
struct SaveRecordTraits {
    static constexpr std::string_view tag = T::kSaveTag;
    static void Write(std::string& out, const T& value) { JsonText::AppendValue(out, ToJson(value)); }
    static T Read(const nlohmann::ordered_json& json) {
        T record{};
        json_detail::Codec<T>::Read(json, record);
        return record;
    }
};

template <SaveRecord T>
struct SaveValueTraits<T> : SaveRecordTraits<T> {};

}  // namespace engine
