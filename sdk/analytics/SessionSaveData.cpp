/*
 * Turns stored JSON text into a session record, keeping a JSON null apart from a record with
 * default values.
 */
#include "sdk/analytics/SessionSaveData.h"

#include "engine/storage/JsonText.h"

namespace Zendrel::Analytics {

std::optional<SessionSaveData> SessionSaveData::Parse(std::string_view text) {
    const auto json = engine::JsonText::Parse(text);
    if (json.is_null()) return std::nullopt;
    SessionSaveData read;
    engine::FromJson(json, read);
    return read;
}

}  // namespace Zendrel::Analytics
