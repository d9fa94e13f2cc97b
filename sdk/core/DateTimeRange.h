#pragma once

#include <nlohmann/json.hpp>

#include <string_view>
#include <type_traits>

#include "engine/storage/JsonMapping.h"
#include "engine/text/DateTime.h"

namespace Zendrel::Core {

// A date window from remote configuration, both ends included. Its JSON form is
// {"startingTime": "2024-10-25T00:00:00Z", "endingTime": "2024-10-31T00:00:00Z"}.
struct DateTimeRange {
    engine::DateTime startingTime;
    engine::DateTime endingTime;

    // Plain tick comparison, no time-zone conversion. The default window (both ends at the minimum date)
    // contains no real date, so a missing window reads as closed.
    bool IsWithinRange(engine::DateTime date) const { return startingTime <= date && date <= endingTime; }

    // Reads the JSON object form: each member an ISO 8601 text (a zone gives a UTC reading, none an
    // unspecified one). A missing or null member keeps the minimum date; unknown members are ignored.
    // Anything else throws engine::JsonMappingError.
    static DateTimeRange FromJson(const nlohmann::ordered_json& json);
    // Reads JSON text; malformed JSON throws engine::FormatError.
    static DateTimeRange Parse(std::string_view jsonText);
    nlohmann::ordered_json ToJson() const;

    friend bool operator==(const DateTimeRange&, const DateTimeRange&) = default;
};

// nlohmann's own mapping (json.get<DateTimeRange>()).
template <typename BasicJson>
void to_json(BasicJson& json, const DateTimeRange& range) {
    if constexpr (std::is_same_v<BasicJson, nlohmann::ordered_json>) {
        json = range.ToJson();
    } else {
        json = BasicJson::parse(range.ToJson().dump());
    }
}

template <typename BasicJson>
void from_json(const BasicJson& json, DateTimeRange& range) {
    if constexpr (std::is_same_v<BasicJson, nlohmann::ordered_json>) {
        range = DateTimeRange::FromJson(json);
    } else {
        range = DateTimeRange::FromJson(nlohmann::ordered_json::parse(json.dump()));
    }
}

}  // namespace Zendrel::Core

// The engine's record mapping writes DateTime as ticks; a date window travels as ISO texts instead, so
// records holding one (and generic remote-configuration object reads) go through its own form.
namespace engine::json_detail {
template <>
struct Codec<Zendrel::Core::DateTimeRange> {
    static void Read(const Json& j, Zendrel::Core::DateTimeRange& out) {
        out = Zendrel::Core::DateTimeRange::FromJson(j);
    }
    static Json Write(const Zendrel::Core::DateTimeRange& v) { return v.ToJson(); }
};
}  // namespace engine::json_detail
