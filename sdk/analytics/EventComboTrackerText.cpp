// The tracker's text: the count file and the remote combo rules. Apart from the tracker's tasks, so that a
// fuzzer can build them alone.
#include "sdk/analytics/EventComboTracker.h"

#include <cmath>
#include <stdexcept>

#include "engine/storage/JsonText.h"
#include "engine/text/StringUtil.h"
#include "sdk/core/NumberText.h"

namespace Zendrel::Analytics {

using Json = nlohmann::ordered_json;

// Names come out in the map's sorted order, so equal counts give identical text: a=1 and b=3
// become {"a":1.0,"b":3.0}.
std::string EventComboTracker::SerializeCounts(const Counts& counts) {
    std::string out = "{";
    bool first = true;
    for (const auto& [name, value] : counts) {
        if (!first) out += ',';
        first = false;
        engine::JsonText::AppendString(out, name);
        out += ':';
        // JSON has no number form for NaN or infinity, so those go out as quoted text to keep the
        // object valid.
        if (std::isfinite(value)) {
            out += Core::NumberText::Floating(value);
        } else {
            engine::JsonText::AppendString(out, Core::NumberText::Floating(value));
        }
    }
    out += '}';
    return out;
}

std::optional<EventComboTracker::Counts> EventComboTracker::ParseCounts(std::string_view text) {
    const Json json = engine::JsonText::Parse(text);
    // Null means there are no counts to install, and Load then leaves the map as it is.
    if (json.is_null()) return std::nullopt;
    if (!json.is_object()) throw std::runtime_error("The event counts are not a JSON object");
    // Filled locally: a bad entry throws before anything is returned, so a caller never gets half
    // a map.
    Counts counts;
    for (auto it = json.begin(); it != json.end(); ++it) {
        auto value = engine::JsonText::ReadDouble(it.value());
        if (!value)
            throw std::runtime_error("The count of '" + engine::Excerpt(it.key()) + "' is not a number");
        counts[it.key()] = *value;
    }
    return counts;
}

std::optional<ComboRules> EventComboTracker::ParseComboRules(const Json& json, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<ComboRules> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    ComboRules rules;
    // Null gives an empty rule list, which is a success; the callers can tell it from the empty
    // optional of a failure.
    if (json.is_null()) return rules;
    if (!json.is_object()) return fail("the rules are not a JSON object");
    for (auto combo = json.begin(); combo != json.end(); ++combo) {
        ComboRule rule;
        rule.name = combo.key();
        if (combo.value().is_object()) {
            // Makes the list present even when the object is empty. A combo written as {}
            // therefore finishes on the first walk that reaches it uncounted, while one written as
            // null has no list and is skipped.
            rule.requirements.emplace();
            for (auto requirement = combo.value().begin(); requirement != combo.value().end();
                 ++requirement) {
                auto threshold = engine::JsonText::ReadDouble(requirement.value());
                if (!threshold) {
                    // One bad threshold rejects the whole rule set, not just its own combo.
                    return fail("the threshold of '" + engine::Excerpt(requirement.key()) + "' in combo '" +
                                engine::Excerpt(rule.name) + "' is not a number");
                }
                rule.requirements->push_back({requirement.key(), *threshold});
            }
        } else if (!combo.value().is_null()) {
            return fail("combo '" + engine::Excerpt(rule.name) + "' is not an object of thresholds");
        }
        rules.push_back(std::move(rule));
    }
    return rules;
}

}  // namespace Zendrel::Analytics
