/*
 * Supplies the non-template half of the mapping: the readers and writers that the Codec templates
 * call for single values, and the error the readers raise. A reader checks the JSON type and any
 * range first and assigns its output last, so a value that fails leaves the output as it was.
 * Failures start with an empty member path; each enclosing level that catches one puts its own
 * part in front and rethrows, so the path grows from the innermost value outwards.
 */
#include "engine/storage/JsonMapping.h"

#include <limits>

#include "engine/storage/JsonText.h"
#include "engine/text/StringUtil.h"

namespace engine {

// The base class is initialised before the members, so it copies problem while the string is still
// whole; only then is it moved into problem_.
JsonMappingError::JsonMappingError(std::string member, std::string problem)
    : std::runtime_error(problem), member_(std::move(member)), problem_(std::move(problem)) {
    Compose();
}

// Built by appending: GCC 12 at -O3 warns (wrongly) about insert() at the front of a string.
void JsonMappingError::PrependMember(std::string_view part) {
    // A dot goes in only before a plain name. For "score", prepending "[2]" gives "[2].score", and
    // prepending "entries" to that gives "entries[2].score".
    std::string joined(part);
    if (!member_.empty() && member_.front() != '[') joined += '.';
    joined += member_;
    member_ = std::move(joined);
    Compose();
}

// Must run after every change to member_, since what() returns a pointer into message_; a pointer
// taken earlier may dangle afterwards.
void JsonMappingError::Compose() {
    if (member_.empty()) {
        message_ = problem_;
        return;
    }
    message_ = "member '";
    message_ += member_;
    message_ += "': ";
    message_ += problem_;
}

namespace json_detail {

namespace {

std::string_view Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number with a fraction";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "a value of no JSON type";
    }
}

// Largest tick count of a date-time: 9999-12-31 23:59:59.9999999.
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

}  // namespace

void Mismatch(const Json& value, std::string_view expected) {
    throw JsonMappingError({}, "expected " + std::string(expected) + ", got " + std::string(Describe(value)));
}

void UnknownEnum(const Json& value, std::string_view what) {
    if (value.is_string())
        throw JsonMappingError(
            {}, "unknown " + std::string(what) + " '" + Excerpt(value.get_ref<const std::string&>()) + "'");
    // Needs an integer here: ReadEnum has already turned away everything that is neither a string
    // nor an integer.
    throw JsonMappingError({}, "unknown " + std::string(what) + " " + std::to_string(value.get<int64_t>()));
}

void OutOfRange(const Json& value, std::string_view type) {
    std::string text;
    JsonText::AppendValue(text, value);
    throw JsonMappingError({}, text + " does not fit " + std::string(type));
}

void IntegerOutOfRange(const Json& value, bool isSigned, int bits) {
    OutOfRange(value,
               std::string(isSigned ? "a signed " : "an unsigned ") + std::to_string(bits) + "-bit integer");
}

void ReadInt64(const Json& value, int64_t& out) {
    // The unsigned test comes first because is_number_integer() is also true for unsigned values.
    // Without the limit, 9223372036854775808 would turn negative in the cast.
    if (value.is_number_unsigned()) {
        auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            IntegerOutOfRange(value, true, 64);
        out = static_cast<int64_t>(v);
    } else if (value.is_number_integer()) {
        out = value.get<int64_t>();
    } else {
        Mismatch(value, "an integer");
    }
}

void ReadUInt64(const Json& value, uint64_t& out) {
    if (value.is_number_unsigned()) {
        out = value.get<uint64_t>();
    } else if (value.is_number_integer()) {
        // Values built in code may hold a non-negative count as signed.
        const auto v = value.get<int64_t>();
        if (v < 0) IntegerOutOfRange(value, false, 64);
        out = static_cast<uint64_t>(v);
    } else {
        Mismatch(value, "an integer");
    }
}

void ReadBool(const Json& value, bool& out) {
    if (!value.is_boolean()) Mismatch(value, "a boolean");
    out = value.get<bool>();
}

void ReadFloat(const Json& value, float& out) {
    std::optional<float> v = JsonText::ReadFloat(value);
    if (!v) {
        // Both failures arrive as nullopt, so the JSON type decides the message: a number did not
        // fit, anything else is the wrong type. Both calls throw, so v holds a value below.
        if (value.is_number()) OutOfRange(value, "a float");
        Mismatch(value, "a number");
    }
    out = *v;
}

void ReadDouble(const Json& value, double& out) {
    std::optional<double> v = JsonText::ReadDouble(value);
    if (!v) Mismatch(value, "a number");
    out = *v;
}

void ReadString(const Json& value, std::string& out) {
    if (!value.is_string()) Mismatch(value, "a string");
    out = value.get<std::string>();
}

void ReadDateTime(const Json& value, DateTime& out) {
    int64_t ticks = 0;
    ReadInt64(value, ticks);
    // ReadInt64 admits negative numbers and ticks past the year 9999, so the range is checked
    // before a DateTime is built.
    if (ticks < 0 || ticks > kMaxTicks) OutOfRange(value, "a date-time");
    out = DateTime(ticks, DateTimeKind::Unspecified);
}

void ReadColor(const Json& value, Color& out) {
    ExpectObject(value);
    // Channels are read into a copy, so a bad one leaves out untouched, and an absent or null one
    // keeps its present value: {"g":0.5} read onto 1,1,1,1 gives 1,0.5,1,1.
    Color c = out;
    const std::pair<const char*, float*> parts[] = {{"r", &c.r}, {"g", &c.g}, {"b", &c.b}, {"a", &c.a}};
    for (const auto& [name, target] : parts) {
        auto it = value.find(name);
        if (it == value.end() || it->is_null()) continue;
        try {
            ReadFloat(*it, *target);
        } catch (JsonMappingError& e) {
            // A bad green inside a field "tint" is thus reported as "tint.g".
            e.PrependMember(name);
            throw;
        }
    }
    out = c;
}

Json WriteColor(const Color& value) {
    Json object = Json::object();
    object.emplace("r", JsonText::FloatToJson(value.r));
    object.emplace("g", JsonText::FloatToJson(value.g));
    object.emplace("b", JsonText::FloatToJson(value.b));
    object.emplace("a", JsonText::FloatToJson(value.a));
    return object;
}

void ExpectObject(const Json& value) {
    if (!value.is_object()) Mismatch(value, "an object");
}

void ExpectArray(const Json& value) {
    if (!value.is_array()) Mismatch(value, "an array");
}

std::string IndexPart(size_t index) {
    std::string part = "[";
    part += std::to_string(index);
    part += ']';
    return part;
}

// The brackets and quotes keep a key such as "a.b" from looking like two nested members, and the
// leading bracket tells PrependMember to add no dot.
std::string KeyPart(std::string_view key) {
    std::string part = "[\"";
    part += key;
    part += "\"]";
    return part;
}

Json Codec<float>::Write(float v) {
    return JsonText::FloatToJson(v);
}

Json Codec<double>::Write(double v) {
    return JsonText::DoubleToJson(v);
}

}  // namespace json_detail

}  // namespace engine
