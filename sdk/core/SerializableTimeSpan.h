#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/JsonMapping.h"
#include "engine/text/TimeSpan.h"

namespace Zendrel::Core {

// A duration written by hand in settings records and remote configuration: a number with the suffix d, h, m
// or s ("1.5h", "2D", "45m"), or the standard time-span text ("00:30:00", "1.00:00:00", a bare whole number
// of days). The text is the stored truth; the duration is parsed again after every read.
struct SerializableTimeSpan {
    std::optional<std::string> _timeSpanText;
    engine::TimeSpan _timeSpan;

    SerializableTimeSpan() = default;
    // Throws as Parse does.
    explicit SerializableTimeSpan(std::optional<std::string> text);

    engine::TimeSpan TimeSpan() const { return _timeSpan; }

    void OnBeforeSerialize() {}
    // Parses the text again; throws as Parse does.
    void OnAfterDeserialize();

    // Absent, empty or white-space text gives zero. Suffixed values are rounded to the nearest millisecond
    // (halves away from zero). Throws engine::FormatError for text of no known form and engine::OverflowError
    // for a duration beyond the tick range. There is no millisecond unit: "500ms" is a format error.
    static engine::TimeSpan Parse(std::string_view text);
};

}  // namespace Zendrel::Core

// In settings records a duration is stored as its text (null when absent); reading parses it again.
namespace engine::json_detail {
template <>
struct Codec<Zendrel::Core::SerializableTimeSpan> {
    static void Read(const Json& j, Zendrel::Core::SerializableTimeSpan& out) {
        if (!j.is_string()) Mismatch(j, "a duration text");
        out._timeSpanText = j.get<std::string>();
        try {
            out.OnAfterDeserialize();
        } catch (const std::exception& e) {
            // A bad text is a record that does not fit, like any other mismatch: the reader names the member.
            throw JsonMappingError({}, e.what());
        }
    }
    static Json Write(const Zendrel::Core::SerializableTimeSpan& v) {
        return v._timeSpanText ? Json(*v._timeSpanText) : Json(nullptr);
    }
};
}  // namespace engine::json_detail
