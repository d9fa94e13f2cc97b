#include "engine/ui/LocalizationTable.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/storage/JsonText.h"

namespace engine {

LocalizationTable::Parsed LocalizationTable::Parse(std::string_view bytes) {
    Parsed parsed;
    nlohmann::json json;
    try {
        json = JsonText::ParsePlain(bytes);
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
