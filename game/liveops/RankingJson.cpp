#include "game/liveops/RankingJson.h"

#include <nlohmann/json.hpp>

#include "engine/storage/JsonText.h"

namespace {

template <typename T>
bool Read(std::string_view body, T& out, std::string& error) {
    // Refuses junk nested too deep to walk; its own message may quote the text, so it is not passed on.
    const auto json = engine::JsonText::TryParse(body);
    if (json.is_discarded()) {
        error = "not JSON";
        return false;
    }
    if (!json.is_object()) {
        error = "not a JSON object";
        return false;
    }
    T read = out;
    try {
        engine::FromJson(json, read);
    } catch (const engine::JsonMappingError& e) {
        // The member's name only: its value may be an id.
        error = "member \"" + e.Member() + "\" has the wrong type";
        return false;
    }
    out = std::move(read);
    return true;
}

}  // namespace

std::optional<RankingData> RankingJson::ReadDocument(std::string_view body, std::string& error) {
    RankingData document;
    if (!Read(body, document, error)) return std::nullopt;
    return document;
}

bool RankingJson::ReadStoredRow(std::string_view body, CurrentUserRankingEntry& row, std::string& error) {
    return Read(body, row, error);
}
