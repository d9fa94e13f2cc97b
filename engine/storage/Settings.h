#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/storage/JsonMapping.h"

namespace engine {

// Settings records: tuning data in "<folder>/<name>.json" (folder "data/settings" unless set), mapped onto a
// record declared with JsonFields(). A missing file gives the compiled defaults (the default-constructed
// record); members the record does not know are ignored and members the file lacks keep their defaults. A
// file that does not parse or does not fit the record is logged (naming the file and what was wrong) and
// gives the defaults.
class Settings {
  public:
    static void SetFolder(std::filesystem::path folder);
    static std::filesystem::path Folder();

    // The file of a setting. Names are plain ("gameplay", "ads-tuning", "stage_1"): anything that could leave
    // the folder (separators, "..", a leading dot) gives nullopt.
    static std::optional<std::filesystem::path> PathOf(std::string_view name);

    template <JsonRecord T>
    static T Load(std::string_view name);

  private:
    // The parsed document, or nullopt when missing or bad (bad ones already logged).
    static std::optional<nlohmann::ordered_json> ReadDocument(std::string_view name);
    static void ReportBadRecord(std::string_view name, const char* what);
};

template <JsonRecord T>
T Settings::Load(std::string_view name) {
    std::optional<nlohmann::ordered_json> document = ReadDocument(name);
    if (!document) return T{};
    T record{};
    try {
        FromJson(*document, record);
    } catch (const JsonMappingError& e) {
        ReportBadRecord(name, e.what());
        return T{};
    }
    return record;
}

}  // namespace engine
