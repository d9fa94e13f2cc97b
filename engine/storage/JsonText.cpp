/*
 * Turns values into JSON text whose spelling is fixed here, and puts a depth check in front of
 * nlohmann's parser. The Append functions add to the end of the caller's string, and AppendValue
 * walks a document and hands each string and number to the same functions that callers use
 * directly. Float text is settled in one helper, which FloatToJson shares, so that a float written
 * directly and one stored in a document first come out alike. The UTF-8 functions and the string
 * writer share one sequence check, so they agree on which bytes are bad. Nothing is kept between
 * calls.
 */
#include "engine/storage/JsonText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/text/StringUtil.h"
#include "engine/text/TextErrors.h"

namespace engine {

namespace {

// Length of the valid UTF-8 sequence at text[i], or 0. The same ranges as RFC 3629 (no overlong forms, no
// surrogates, nothing above U+10FFFF), which is what the reader accepts.
size_t SequenceLength(std::string_view text, size_t i) {
    auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = at(i);
    const size_t left = text.size() - i;
    // The test against left comes first, so a sequence cut off by the end of the text fails
    // instead of reading past it.
    auto cont = [&](size_t k, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
        return k < left && at(i + k) >= lo && at(i + k) <= hi;
    };
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return cont(1) ? 2 : 0;
    // The narrowed second byte is what rules out the forbidden ranges: after E0 it starts at A0
    // (U+0800, the first that needs three bytes), after ED it stops at 9F (U+D7FF, just below the
    // surrogates), and after F4 at 8F (U+10FFFF).
    if (lead == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
    if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) return cont(1) && cont(2) ? 3 : 0;
    if (lead == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
    if (lead == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
    if (lead >= 0xF1 && lead <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
    if (lead == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
    return 0;
}

// U+FFFD in UTF-8.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Bytes that may be copied as they stand. Bytes from 0x80 up are not plain, so that AppendString
// checks them as UTF-8.
bool IsPlain(unsigned char c) {
    return c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '/';
}

// Shortest round-trip text. A float must also survive being read as a double and then narrowed (that is how
// nlohmann hands numbers over): for the rare float whose shortest text does not, the exact double is written.
template <typename F>
size_t NumberText(F value, char* buf, size_t size) {
    // Without a precision, to_chars gives the shortest text that reads back to the same F. It
    // writes no terminating zero, so the length is the only mark of the end. The value must be
    // finite: both callers deal with NaN and the infinities first.
    size_t n = static_cast<size_t>(std::to_chars(buf, buf + size, value).ptr - buf);
    if constexpr (std::is_same_v<F, float>) {
        double wide = 0.0;
        std::from_chars(buf, buf + n, wide);
        if (static_cast<float>(wide) != value) {
            // Every float is exactly a double, so the double's own text reads back to that double
            // and narrows to the same float.
            n = static_cast<size_t>(std::to_chars(buf, buf + size, static_cast<double>(value)).ptr - buf);
        }
    }
    // 3 comes out of to_chars as "3" and would read back as an integer, so it becomes "3.0";
    // "1e+20" already has its exponent and stays. The two bytes may land past size, which is why
    // callers pass two less than the buffer holds.
    if (std::string_view(buf, n).find_first_of(".e") == std::string_view::npos) {
        buf[n++] = '.';
        buf[n++] = '0';
    }
    return n;
}

template <typename F>
void AppendNumber(std::string& out, F value) {
    // to_chars would write "nan" or "inf" here, which no JSON parser takes.
    if (std::isnan(value)) {
        out += "\"NaN\"";
    } else if (std::isinf(value)) {
        out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    } else {
        char buf[48];
        out.append(buf, NumberText(value, buf, sizeof buf - 2));
    }
}

}  // namespace

void JsonText::AppendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '"';
    size_t i = 0;
    while (i < text.size()) {
        size_t run = i;
        // Plain bytes are gathered and copied in one append; only the byte that ends the run is
        // looked at singly.
        while (run < text.size() && IsPlain(static_cast<unsigned char>(text[run])))
            ++run;
        out.append(text.data() + i, run - i);
        i = run;
        // Text that ends in a plain run has no byte left to look at.
        if (i == text.size()) break;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            size_t len = SequenceLength(text, i);
            if (len == 0) {
                out += kReplacement;
                // Only the bad byte is skipped, so what follows is judged afresh: C3 followed by
                // 'A' gives U+FFFD and then A.
                ++i;
            } else {
                out.append(text.data() + i, len);
                i += len;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '/':
                out += "\\/";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
                break;
        }
        ++i;
    }
    out += '"';
}

void JsonText::AppendInt(std::string& out, int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters.
    char buf[24];
    out.append(buf, static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, value).ptr - buf));
}

void JsonText::AppendUnsigned(std::string& out, uint64_t value) {
    char buf[24];
    out.append(buf, static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, value).ptr - buf));
}

void JsonText::AppendFloat(std::string& out, float value) {
    // The value must arrive as a float: widened to double first, 0.1f would be written as
    // 0.10000000149011612 and not 0.1.
    AppendNumber(out, value);
}

void JsonText::AppendDouble(std::string& out, double value) {
    AppendNumber(out, value);
}

void JsonText::AppendValue(std::string& out, const nlohmann::ordered_json& value) {
    using Type = nlohmann::ordered_json::value_t;
    switch (value.type()) {
        case Type::null:
        // A discarded value is what TryParse returns on failure; written out, it can't be told
        // from a real null.
        case Type::discarded:
            out += "null";
            break;
        case Type::boolean:
            out += value.get<bool>() ? "true" : "false";
            break;
        case Type::number_integer:
            AppendInt(out, value.get<int64_t>());
            break;
        // Kept apart from the signed case because a value above the int64_t maximum would not
        // survive get<int64_t>().
        case Type::number_unsigned:
            AppendUnsigned(out, value.get<uint64_t>());
            break;
        case Type::number_float:
            AppendDouble(out, value.get<double>());
            break;
        case Type::string:
            AppendString(out, value.get_ref<const std::string&>());
            break;
        case Type::array: {
            out += '[';
            bool first = true;
            for (const auto& item : value) {
                if (!first) out += ',';
                first = false;
                // One level of recursion for each level of nesting. Documents from Parse are at
                // most kMaxDepth deep; for one built in code, nothing here sets a limit.
                AppendValue(out, item);
            }
            out += ']';
            break;
        }
        case Type::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, item] : value.items()) {
                if (!first) out += ',';
                first = false;
                AppendString(out, key);
                out += ':';
                AppendValue(out, item);
            }
            out += '}';
            break;
        }
        case Type::binary:
            throw std::invalid_argument("binary values have no JSON text");
    }
}

std::optional<double> JsonText::ReadDouble(const nlohmann::ordered_json& value) {
    // Integers count as numbers too, so 3 reads as 3.0. The three names below must match exactly,
    // including case.
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
        if (text == "Infinity") return std::numeric_limits<double>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
    }
    return std::nullopt;
}

std::optional<float> JsonText::ReadFloat(const nlohmann::ordered_json& value) {
    std::optional<double> wide = ReadDouble(value);
    if (!wide) return std::nullopt;
    const double d = *wide;
    constexpr double kMax = std::numeric_limits<float>::max();
    // NaN and the infinities skip this range check and go straight to the cast, which keeps them.
    if (std::isfinite(d) && std::fabs(d) > kMax) {
        // Up to half a step above the largest float still rounds down to it; beyond that it does not fit.
        if (std::fabs(d) >= 0x1.ffffffp+127) return std::nullopt;
        // Returned by hand because the language leaves the conversion of a double beyond the float
        // range undefined.
        return d > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    }
    return static_cast<float>(d);
}

nlohmann::ordered_json JsonText::FloatToJson(float value) {
    if (!std::isfinite(value)) {
        std::string text;
        AppendFloat(text, value);
        // AppendFloat puts quotes around the name, and a JSON string value gets its own when
        // written, so the outer pair is cut off.
        return text.substr(1, text.size() - 2);
    }
    char buf[48];
    size_t n = NumberText(value, buf, sizeof buf - 2);
    double wide = 0.0;
    // The double is read from the float's short text, not widened from the float: 0.1f becomes the
    // double 0.1, which AppendDouble writes as "0.1".
    std::from_chars(buf, buf + n, wide);
    return wide;
}

nlohmann::ordered_json JsonText::DoubleToJson(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

size_t JsonText::NestingDepth(std::string_view text) {
    size_t depth = 0;
    size_t deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped character, so that \" does not end the string. A
                // backslash at the very end simply ends the loop.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                // For [{"a":"]"}] this reaches 2: the bracket inside the string is passed over.
                deepest = std::max(deepest, ++depth);
                break;
            case ']':
            case '}':
                // A stray closing bracket must not take the unsigned count below zero, where it
                // would wrap to a huge depth.
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return deepest;
}

namespace {

template <typename J>
J ParseChecked(std::string_view text, const typename J::parser_callback_t& callback = nullptr) {
    // Counted on the raw text, so a document that is too deep is refused before any of it is
    // built.
    if (JsonText::NestingDepth(text) > JsonText::kMaxDepth) {
        throw JsonTooDeep("JSON text nested deeper than " + std::to_string(JsonText::kMaxDepth) +
                          " levels; refused");
    }
    try {
        return J::parse(text, callback);
    } catch (const nlohmann::json::parse_error& e) {
        // Its message quotes what was read of the bad token, which can be the whole of a long junk string.
        throw FormatError(Excerpt(e.what(), 300));
    }
}

}  // namespace

nlohmann::ordered_json JsonText::Parse(std::string_view text) {
    return ParseChecked<nlohmann::ordered_json>(text);
}

nlohmann::json JsonText::ParsePlain(std::string_view text,
                                    const nlohmann::json::parser_callback_t& callback) {
    return ParseChecked<nlohmann::json>(text, callback);
}

nlohmann::ordered_json JsonText::TryParse(std::string_view text, std::string* error) {
    try {
        return Parse(text);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        // Discarded rather than null, so that the caller can tell a failure from text that says
        // null. On success error is left untouched.
        return nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
    }
}

// Empty text is valid.
bool JsonText::IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        size_t len = SequenceLength(text, i);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

std::string JsonText::ToValidUtf8(std::string_view text) {
    std::string out;
    // Only a first guess: each bad byte grows to three.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t len = SequenceLength(text, i);
        if (len == 0) {
            out += kReplacement;
            ++i;
        } else {
            out.append(text.data() + i, len);
            i += len;
        }
    }
    return out;
}

}  // namespace engine
