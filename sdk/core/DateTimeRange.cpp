/*
 * Converts a date window to and from its JSON object. Text passes from Parse to FromJson, which
 * reads both ends through ReadMember, and ToJson writes the same two members back. The order of
 * the ends is not checked: a window that starts after it ends loads normally and contains no date.
 */
#include "sdk/core/DateTimeRange.h"

#include <string>

#include "engine/storage/JsonText.h"
#include "engine/text/TextErrors.h"

namespace Zendrel::Core {
namespace {

engine::DateTime ReadMember(const nlohmann::ordered_json& json, const char* name) {
    auto it = json.find(name);
    if (it == json.end() || it->is_null()) return engine::DateTime::MinValue;
    if (!it->is_string()) throw engine::JsonMappingError(name, "expected a date text");
    auto parsed = engine::DateTime::ParseIso8601(it->get_ref<const std::string&>());
    if (!parsed) throw engine::JsonMappingError(name, "not an ISO 8601 date");
    return *parsed;
}

}  // namespace

DateTimeRange DateTimeRange::FromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object())
        throw engine::JsonMappingError("", "expected an object with startingTime and endingTime");
    DateTimeRange range;
    range.startingTime = ReadMember(json, "startingTime");
    range.endingTime = ReadMember(json, "endingTime");
    return range;
}

DateTimeRange DateTimeRange::Parse(std::string_view jsonText) {
    auto json = engine::JsonText::TryParse(jsonText);
    // Tested before FromJson, which would report the discarded value as a wrong shape instead of
    // malformed text.
    if (json.is_discarded()) throw engine::FormatError("DateTimeRange: malformed JSON");
    return FromJson(json);
}

nlohmann::ordered_json DateTimeRange::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["startingTime"] = startingTime.ToIso8601String();
    json["endingTime"] = endingTime.ToIso8601String();
    return json;
}

}  // namespace Zendrel::Core
