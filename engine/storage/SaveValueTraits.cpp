/*
 * Reads saved values back from parsed JSON and writes the JSON text of Color, DateTime and list
 * values. The writers append to the caller's string and keep what it already holds. The readers go
 * through a wrapper that turns a mapping error into a SaveFileError. Each Write here must agree
 * with its Read on shape and member names, or values already saved stop loading.
 */
#include "engine/storage/SaveValueTraits.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// The mapping readers say what was wrong; in a save file that is a SaveFileError.
template <typename T, typename F>
T Guarded(F&& read) {
    // Only JsonMappingError is translated; another exception, such as a SaveFileError, passes
    // through unchanged. The value is local, so a read that fails halfway hands nothing to the
    // caller.
    try {
        T value{};
        read(value);
        return value;
    } catch (const JsonMappingError& e) {
        throw SaveFileError(e.what());
    }
}

// The result points into json, so it must not outlive that document. The object check comes first
// so that an array or a number is reported as the wrong shape and not as a missing member.
const Json& Member(const Json& json, const char* name) {
    if (!json.is_object()) throw SaveFileError("expected an object");
    auto it = json.find(name);
    if (it == json.end()) throw SaveFileError(std::string("missing member '") + name + "'");
    return *it;
}

}  // namespace

int32_t SaveValueTraits<int32_t>::Read(const Json& json) {
    return Guarded<int32_t>([&](int32_t& v) { json_detail::Codec<int32_t>::Read(json, v); });
}

bool SaveValueTraits<bool>::Read(const Json& json) {
    return Guarded<bool>([&](bool& v) { json_detail::ReadBool(json, v); });
}

float SaveValueTraits<float>::Read(const Json& json) {
    return Guarded<float>([&](float& v) { json_detail::ReadFloat(json, v); });
}

double SaveValueTraits<double>::Read(const Json& json) {
    return Guarded<double>([&](double& v) { json_detail::ReadDouble(json, v); });
}

std::string SaveValueTraits<std::string>::Read(const Json& json) {
    return Guarded<std::string>([&](std::string& v) { json_detail::ReadString(json, v); });
}

void SaveValueTraits<Color>::Write(std::string& out, const Color& value) {
    out += "{\"r\":";
    JsonText::AppendFloat(out, value.r);
    out += ",\"g\":";
    JsonText::AppendFloat(out, value.g);
    out += ",\"b\":";
    JsonText::AppendFloat(out, value.b);
    out += ",\"a\":";
    JsonText::AppendFloat(out, value.a);
    out += '}';
}

Color SaveValueTraits<Color>::Read(const Json& json) {
    Color c;
    // Pairing each name with its field lets one loop read all four. Every member is required, a
    // missing one throws, and members with other names are ignored.
    const std::pair<const char*, float*> parts[] = {{"r", &c.r}, {"g", &c.g}, {"b", &c.b}, {"a", &c.a}};
    for (const auto& part : parts) {
        const Json& member = Member(json, part.first);
        *part.second = Guarded<float>([&](float& v) {
            try {
                json_detail::ReadFloat(member, v);
            } catch (JsonMappingError& e) {
                // Caught by non-const reference, so the name is added to the very exception that
                // is rethrown; Guarded then copies the finished message into the SaveFileError.
                e.PrependMember(part.first);
                throw;
            }
        });
    }
    return c;
}

void SaveValueTraits<DateTime>::Write(std::string& out, const DateTime& value) {
    out += "{\"ticks\":";
    JsonText::AppendInt(out, value.Ticks());
    out += '}';
}

// The count sits in an object, so a bare number is refused by Member before any conversion is
// tried.
DateTime SaveValueTraits<DateTime>::Read(const Json& json) {
    const Json& ticks = Member(json, "ticks");
    return Guarded<DateTime>([&](DateTime& v) {
        try {
            json_detail::ReadDateTime(ticks, v);
        } catch (JsonMappingError& e) {
            e.PrependMember("ticks");
            throw;
        }
    });
}

void SaveValueTraits<std::vector<int32_t>>::Write(std::string& out, const std::vector<int32_t>& value) {
    out += '[';
    for (size_t i = 0; i < value.size(); ++i) {
        // The comma goes before each item but the first: 1, 2, 3 gives [1,2,3] and an empty list
        // gives [].
        if (i > 0) out += ',';
        JsonText::AppendInt(out, value[i]);
    }
    out += ']';
}

std::vector<int32_t> SaveValueTraits<std::vector<int32_t>>::Read(const Json& json) {
    // Nulls are refused before the codec sees the list. JSON that is not an array skips this loop
    // and is left to the codec.
    if (json.is_array()) {
        for (const Json& item : json) {
            if (item.is_null()) throw SaveFileError("null in a list of integers");
        }
    }
    using List = std::vector<int32_t>;
    return Guarded<List>([&](List& v) { json_detail::Codec<List>::Read(json, v); });
}

void SaveValueTraits<std::vector<std::string>>::Write(std::string& out,
                                                      const std::vector<std::string>& value) {
    out += '[';
    for (size_t i = 0; i < value.size(); ++i) {
        if (i > 0) out += ',';
        JsonText::AppendString(out, value[i]);
    }
    out += ']';
}

std::vector<std::string> SaveValueTraits<std::vector<std::string>>::Read(const Json& json) {
    if (json.is_array()) {
        // The same null check as for integers: one null item makes the whole list fail to load.
        for (const Json& item : json) {
            if (item.is_null()) throw SaveFileError("null in a list of strings");
        }
    }
    using List = std::vector<std::string>;
    return Guarded<List>([&](List& v) { json_detail::Codec<List>::Read(json, v); });
}

}  // namespace engine
