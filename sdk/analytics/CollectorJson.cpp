/*
 * Writes analytics parameters as compact JSON by appending to one string in a single pass.
 * SerializeObject opens the top object at depth 1, AppendMembers writes each present member
 * through AppendValue, and AppendValue goes back to AppendMembers one level deeper for a nested
 * map. The depth handed along is what bounds this recursion; no state is kept between calls.
 */
#include "sdk/analytics/CollectorJson.h"

#include <cmath>

#include "sdk/core/NumberText.h"

namespace Zendrel::Analytics::Collector {
namespace {

using Kind = AnalyticsValue::Kind;

// JSON has no form for NaN or infinity, hence the null. As a template it keeps a float a float, so
// 0.1f comes out as 0.1 and not with the extra digits it would show once widened to double.
template <typename F>
void AppendFloating(std::string& out, F value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    out += Core::NumberText::Floating(value);
}

template <typename Range>
void AppendMembers(std::string& out, const Range& members, int depth) {
    out += '{';
    bool first = true;
    for (const auto& [key, value] : members) {
        // The skip comes before the comma logic, so an absent member leaves no stray comma: an
        // absent a followed by b = 1 gives {"b":1}.
        if (value.IsAbsent()) continue;
        if (!first) out += ',';
        first = false;
        CollectorJson::AppendString(out, key);
        out += ':';
        CollectorJson::AppendValue(out, value, depth);
    }
    out += '}';
}

}  // namespace

std::string CollectorJson::SerializeObject(const AnalyticsParameters& members) {
    std::string out;
    out.reserve(128);
    AppendMembers(out, members, 1);
    return out;
}

void CollectorJson::AppendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        switch (c) {
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default: {
                const auto byte = static_cast<unsigned char>(c);
                if (byte < 0x20) {
                    out += "\\u00";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 0xF];
                } else {
                    out += c;
                }
            }
        }
    }
    out += '"';
}

void CollectorJson::AppendValue(std::string& out, const AnalyticsValue& value, int depth) {
    // A map at depth 32 is still written, but its present members are at depth 33 and become null.
    // An absent value gives null only when it is passed here directly, since AppendMembers has
    // already skipped absent members.
    if (depth > MaxDepth || value.IsAbsent()) {
        out += "null";
        return;
    }
    switch (value.kind()) {
        case Kind::String:
            AppendString(out, *value.As<std::string>());
            return;
        case Kind::Bool:
            out += *value.As<bool>() ? "true" : "false";
            return;
        case Kind::Float:
            AppendFloating(out, *value.As<float>());
            return;
        case Kind::Double:
            AppendFloating(out, *value.As<double>());
            return;
        case Kind::Int:
            out += std::to_string(*value.As<int32_t>());
            return;
        case Kind::Long:
            out += std::to_string(*value.As<int64_t>());
            return;
        case Kind::Map:
            AppendMembers(out, *value.As<AnalyticsValue::Map>(), depth + 1);
            return;
        case Kind::StringList: {
            out += '[';
            bool first = true;
            for (const auto& item : *value.As<AnalyticsValue::List>()) {
                if (!first) out += ',';
                first = false;
                // List items count as one level below their list, so a list at depth 32 keeps its
                // length but holds only nulls.
                if (depth + 1 > MaxDepth) {
                    out += "null";
                } else {
                    AppendString(out, item);
                }
            }
            out += ']';
            return;
        }
        // A value that has no text form is written as an empty string, not as null.
        default:
            // Date windows and other objects: a string of their invariant text form.
            AppendString(out, value.ToText().value_or(std::string()));
            return;
    }
}

}  // namespace Zendrel::Analytics::Collector
