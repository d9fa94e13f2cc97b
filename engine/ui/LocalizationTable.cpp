#include "engine/ui/LocalizationTable.h"

#include <exception>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/storage/JsonText.h"

namespace engine {

LocalizationTable::Parsed LocalizationTable::Parse(std::string_view bytes) {
    Parsed parsed;
    nlohmann::json json;
    // A JSON object keeps the last of two equal keys, silently; a table keeps the first and says so, so that
    // a key pasted twice in a merge shows up instead of one text quietly replacing the other.
    std::unordered_set<std::string> seen;
    auto keepFirst = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& value) {
        if (depth != 1 || event != nlohmann::json::parse_event_t::key) return true;
        std::string key = value.get<std::string>();
        if (seen.insert(key).second) return true;
        parsed.duplicates.push_back(std::move(key));
        return false;
    };
    try {
        json = JsonText::ParsePlain(bytes, keepFirst);
    } catch (const std::exception& e) {
        parsed.error = e.what();
        return parsed;
    }
    if (!json.is_object()) {
        parsed.error = "not a JSON object";
        return parsed;
    }
    for (auto& [key, value] : json.items()) {
        if (value.is_string()) {
            parsed.texts.emplace(key, value.get<std::string>());
        } else {
            ++parsed.skipped;
        }
    }
    return parsed;
}

}  // namespace engine
