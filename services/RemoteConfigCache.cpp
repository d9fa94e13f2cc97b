/*
 * Turns the two configuration snapshots into JSON text and back. Parse rejects only text that is
 * not a JSON object; below that level ReadSnapshot decides for each snapshot separately, so a
 * damaged "fetched" does not cost a good "active". Serialize leaves out absent snapshots, which
 * Parse then reads as absent again.
 */
#include "services/RemoteConfigCache.h"

#include <nlohmann/json.hpp>

#include "engine/storage/JsonText.h"

namespace services {
namespace {

using Json = nlohmann::ordered_json;

RemoteConfigCache::Snapshot ReadSnapshot(const Json& json) {
    RemoteConfigCache::Snapshot snapshot;
    if (!json.is_object()) return snapshot;
    auto t = json.find("fetchTimeTicks");
    auto v = json.find("values");
    if (t == json.end() || !t->is_number_integer() || v == json.end() || !v->is_object()) return snapshot;
    snapshot.present = true;
    // A value above the signed range is capped, since the plain conversion would turn it negative:
    // 9223372036854775808 becomes 9223372036854775807.
    snapshot.fetchTimeTicks =
        t->is_number_unsigned() && t->get<uint64_t>() > INT64_MAX ? INT64_MAX : t->get<int64_t>();
    for (auto it = v->begin(); it != v->end(); ++it) {
        if (it.value().is_string()) snapshot.values[it.key()] = it.value().get<std::string>();
    }
    return snapshot;
}

Json SnapshotJson(const RemoteConfigCache::Snapshot& s) {
    // Starts as an object because an empty map would otherwise be written as null, and
    // ReadSnapshot would then treat the whole snapshot as absent.
    Json values = Json::object();
    for (const auto& [key, value] : s.values)
        values[key] = value;
    return Json{{"fetchTimeTicks", s.fetchTimeTicks}, {"values", std::move(values)}};
}

}  // namespace

std::optional<RemoteConfigCache::Contents> RemoteConfigCache::Parse(std::string_view bytes,
                                                                    std::string* error) {
    std::string problem;
    const Json json = engine::JsonText::TryParse(bytes, &problem);
    if (json.is_discarded() || !json.is_object()) {
        if (error) *error = problem.empty() ? "not a JSON object" : "not a JSON object (" + problem + ")";
        return std::nullopt;
    }
    Contents contents;
    // A missing key yields null, which ReadSnapshot reads as absent. value() throws on anything
    // but an object, so the check above must come first.
    contents.fetched = ReadSnapshot(json.value("fetched", Json()));
    contents.active = ReadSnapshot(json.value("active", Json()));
    return contents;
}

std::string RemoteConfigCache::Serialize(const Contents& contents) {
    Json json = Json::object();
    if (contents.fetched.present) json["fetched"] = SnapshotJson(contents.fetched);
    if (contents.active.present) json["active"] = SnapshotJson(contents.active);
    std::string text;
    engine::JsonText::AppendValue(text, json);
    return text;
}

}  // namespace services
