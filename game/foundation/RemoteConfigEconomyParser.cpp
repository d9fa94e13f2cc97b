/*
 * Turns the remote economy texts into typed tables, or throws ParseError with a message that names
 * the offending place. The four table parsers first run ReadDocument, where PlainJsonChecker walks
 * the text for grammar and depth and DocumentBuilder then builds the tree from the JSON library's
 * events, refusing repeated names. Shared helpers check car ids, field names and number ranges
 * while they carry a path for the message. The price factor is a bare number and skips the JSON
 * steps. One bad entry rejects the whole text, so a caller never receives a partly filled table.
 */
#include "game/foundation/RemoteConfigEconomyParser.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/storage/JsonText.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/StringUtil.h"

namespace {

using Json = nlohmann::ordered_json;
using Economy = RemoteConfigEconomy;

// Being noreturn, it lets functions such as Kind end in a failure without a return value.
[[noreturn]] void Fail(std::string message) {
    throw Economy::ParseError(std::move(message));
}

}  // namespace

std::string RemoteConfigEconomyParser::Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04X", u);
            out += buffer;
        } else {
            out += c;
        }
    }
    return engine::JsonText::ToValidUtf8(out);
}

namespace {

// Names quoted in messages come from outside: a long junk one is cut short.
std::string Printable(std::string_view text) {
    // The class name in front is essential: a plain Printable here would call this very function
    // without end.
    return RemoteConfigEconomyParser::Printable(engine::Excerpt(text));
}

// A lone byte from 0x80 up is only a piece of a UTF-8 character and cannot be shown by itself, so
// it is written in hex: byte 0xC3 appears as \xC3.
std::string PrintableChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "\\x%02X", u);
        return buffer;
    }
    return Printable(std::string_view(&c, 1));
}

// The strict walk over the text: only what JSON itself allows, nested at most MaxJsonDepth deep.
class PlainJsonChecker {
  public:
    // Keeps a view and not a copy, so the text must outlive the checker.
    explicit PlainJsonChecker(std::string_view text) : _text(text) {}

    void Check() {
        SkipWhiteSpace();
        Value(0);
        SkipWhiteSpace();
        // One value is all a text may hold: "{} x" stops here with position 3.
        if (_pos != _text.size()) FailAt("unexpected text at position " + std::to_string(_pos));
    }

  private:
    [[noreturn]] static void FailAt(const std::string& what) { Fail("not plain JSON: " + what); }

    bool AtEnd() const { return _pos >= _text.size(); }
    // Reads without a bounds check; callers must have ruled out AtEnd first.
    char Peek() const { return _text[_pos]; }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

    void SkipWhiteSpace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r'))
            ++_pos;
    }

    // The outermost value has depth 0 and each container passes depth + 1 to its contents. With a
    // limit of 16, a seventeenth nested array is still accepted if it is empty, but a value inside
    // it has depth 17 and fails. Testing on entry also bounds the recursion, so a long run of
    // brackets cannot exhaust the stack.
    void Value(int depth) {
        if (depth > Economy::MaxJsonDepth)
            FailAt("nested deeper than " + std::to_string(Economy::MaxJsonDepth));
        if (AtEnd()) FailAt("unexpected end");
        const char c = Peek();
        if (c == '"') return String();
        if (c == '-' || IsDigit(c)) return Number();
        if (c == '[') return Container(depth, ']', false);
        if (c == '{') return Container(depth, '}', true);
        for (std::string_view literal : {"true", "false", "null"}) {
            // Only the prefix is compared. For "truex" the word is consumed here, and the caller
            // then fails on the x because it expects a comma, a closing bracket or the end.
            if (_text.substr(_pos, literal.size()) == literal) {
                _pos += literal.size();
                return;
            }
        }
        FailAt("unexpected '" + PrintableChar(c) + "' at position " + std::to_string(_pos));
    }

    void Container(int depth, char close, bool object) {
        ++_pos;
        SkipWhiteSpace();
        // The one place where a container may close without a value before it. After a comma the
        // loop demands another entry, so "[1,]" fails in Value and {"a":1,} fails for want of a
        // quoted name.
        if (!AtEnd() && Peek() == close) {
            ++_pos;
            return;
        }
        for (;;) {
            if (object) {
                if (AtEnd() || Peek() != '"')
                    FailAt("expected a quoted name at position " + std::to_string(_pos));
                String();
                SkipWhiteSpace();
                if (AtEnd() || Peek() != ':') FailAt("expected ':' at position " + std::to_string(_pos));
                ++_pos;
                SkipWhiteSpace();
            }
            Value(depth + 1);
            SkipWhiteSpace();
            if (!AtEnd() && Peek() == close) {
                ++_pos;
                return;
            }
            if (AtEnd() || Peek() != ',') {
                FailAt(std::string("expected ',' or '") + close + "' at position " + std::to_string(_pos));
            }
            ++_pos;
            SkipWhiteSpace();
        }
    }

    // Starts on the opening quote and only checks the form; nothing is decoded. Broken UTF-8 or
    // half a surrogate pair passes here and is refused by the library's own parser in
    // ReadDocument.
    void String() {
        ++_pos;
        for (;;) {
            if (AtEnd()) FailAt("unterminated string");
            // The unsigned cast matters where char is signed: there, bytes from 0x80 up would be
            // negative and count as control characters below.
            const auto c = static_cast<unsigned char>(Peek());
            if (c == '"') {
                ++_pos;
                return;
            }
            if (c < 32) FailAt("control character in a string at position " + std::to_string(_pos));
            if (c != '\\') {
                ++_pos;
                continue;
            }
            ++_pos;
            if (AtEnd()) FailAt("unterminated string");
            const char e = Peek();
            if (e == '"' || e == '\\' || e == '/' || e == 'b' || e == 'f' || e == 'n' || e == 'r' ||
                e == 't') {
                ++_pos;
            } else if (e == 'u') {
                ++_pos;
                for (int i = 0; i < 4; ++i) {
                    if (AtEnd()) FailAt("unterminated string");
                    if (!IsHex(Peek())) FailAt("bad \\u escape at position " + std::to_string(_pos));
                    ++_pos;
                }
            } else {
                FailAt("bad escape at position " + std::to_string(_pos));
            }
        }
    }

    // Accepts an optional minus, an integer part, a fraction and an exponent. The start is
    // remembered so that a message points to the beginning of the number and not to where reading
    // stopped.
    void Number() {
        const size_t start = _pos;
        const auto bad = [&] { FailAt("bad number at position " + std::to_string(start)); };
        const auto digits = [&] {
            // At least one digit is required, which rejects "-", "1." and "1e".
            if (AtEnd() || !IsDigit(Peek())) bad();
            while (!AtEnd() && IsDigit(Peek()))
                ++_pos;
        };
        if (Peek() == '-') ++_pos;
        // A leading zero stands alone as the integer part. In "01" the number ends after the 0,
        // and the caller then fails on the 1.
        if (!AtEnd() && Peek() == '0') {
            ++_pos;
        } else {
            digits();
        }
        if (!AtEnd() && Peek() == '.') {
            ++_pos;
            digits();
        }
        if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
            ++_pos;
            if (!AtEnd() && (Peek() == '+' || Peek() == '-')) ++_pos;
            digits();
        }
    }

    std::string_view _text;
    size_t _pos = 0;
};

// Builds the document after the strict check. A repeated member name is an error, and an integer too large
// for 64 bits is kept as an integer at the limit (not as a float) so that it fails as out of range.
class DocumentBuilder {
  public:
    Json root;

    // The members from here to parse_error are the event interface that sax_parse calls; returning
    // true tells it to go on.
    bool null() { return Add(Json(nullptr)); }
    bool boolean(bool value) { return Add(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Add(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Add(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        // The library reports an integer beyond 64 bits as a float, together with its source text.
        // Without a point or exponent, 18446744073709551616 becomes the largest unsigned value and
        // Integer reports a range error. A text such as 1e3 stays a float and is refused as not an
        // integer.
        if (text.find_first_of(".eE") == std::string::npos) {
            if (!text.empty() && text.front() == '-') return Add(Json(std::numeric_limits<int64_t>::min()));
            return Add(Json(std::numeric_limits<uint64_t>::max()));
        }
        return Add(Json(value));
    }
    bool string(Json::string_t& value) { return Add(Json(std::move(value))); }
    bool binary(Json::binary_t& value) { return Add(Json::binary(std::move(value))); }
    bool start_object(std::size_t) {
        Json* object = Place(Json::object());
        _stack.push_back(object);
        // Each open object has its own set of names, so "main" may occur under two cars but not
        // twice under one. Arrays have no names and push onto _stack only.
        _names.emplace_back();
        return true;
    }
    bool key(Json::string_t& name) {
        // Without this test the later value would silently overwrite the earlier one in Place.
        if (!_names.back().insert(name).second) Fail("repeated member name '" + Printable(name) + "'");
        _key = name;
        return true;
    }
    bool end_object() {
        _stack.pop_back();
        _names.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        _stack.push_back(Place(Json::array()));
        return true;
    }
    bool end_array() {
        _stack.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // Throws instead of returning false, which is why ReadDocument need not look at the result
        // of sax_parse.
        Fail(e.what());
    }

  private:
    // Puts a value into the innermost open container, or makes it the root, and returns its final
    // address. Adding a sibling may move earlier siblings in memory, but those are closed by then;
    // _stack holds only the chain of open containers, so its pointers stay valid.
    Json* Place(Json value) {
        if (_stack.empty()) {
            root = std::move(value);
            return &root;
        }
        Json& parent = *_stack.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        // One _key is enough, because a member's value is placed right after its name is reported.
        // In {"3":{"main":5}} the inner object is stored under "3" before "main" replaces the key.
        return &(parent[_key] = std::move(value));
    }
    bool Add(Json value) {
        Place(std::move(value));
        return true;
    }

    std::vector<Json*> _stack;
    std::vector<std::set<std::string>> _names;
    std::string _key;
};

Json ReadDocument(std::string_view text) {
    // Runs before the tree is built, so the depth limit and the strict grammar already hold when
    // the library starts.
    RemoteConfigEconomyParser::CheckPlainJson(text);
    DocumentBuilder builder;
    Json::sax_parse(text.begin(), text.end(), &builder);
    // Valid JSON of another kind, such as an array or a number, gets as far as this. The empty
    // quotes stand for the root, which has no path.
    if (!builder.root.is_object()) Fail("'' is not an object");
    // The root is a member of a local object, so without the explicit move the whole tree would be
    // copied.
    return std::move(builder.root);
}

// Joins names into a path such as 3.main. Only the new name is made printable, since the parent
// path has already been through here.
std::string Member(const std::string& parent, const std::string& name) {
    return parent.empty() ? Printable(name) : parent + "." + Printable(name);
}

std::string Element(const std::string& parent, size_t index) {
    return parent + "[" + std::to_string(index) + "]";
}

// A car id is written exactly as the integer it names: digits only, no sign, no leading zero.
int32_t CarId(const std::string& name) {
    int32_t id = 0;
    const char* end = name.data() + name.size();
    const auto [ptr, ec] = std::from_chars(name.data(), end, id);
    const bool digitsOnly = !name.empty() && name.front() != '-' && name.front() != '+';
    // Comparing with the number written back catches what from_chars tolerates: "007" reads as 7,
    // and "7" differs from "007". A value above the int32_t range fails through ec, and trailing
    // characters through ptr. "0" is accepted.
    if (!digitsOnly || ec != std::errc() || ptr != end || std::to_string(id) != name) {
        Fail("car id '" + Printable(name) + "' is not an integer");
    }
    return id;
}

Economy::UpgradeType Kind(const std::string& name, const std::string& path) {
    if (name == "main") return Economy::UpgradeType::Main;
    if (name == "side") return Economy::UpgradeType::Side;
    if (name == "armor") return Economy::UpgradeType::Armor;
    Fail("unknown field '" + path + "'");
}

// The limits must not be negative, because the unsigned branch casts both to uint64_t. Whole
// numbers written as 5.0 or 5e0 are floats to the library and fail the first test.
int32_t Integer(const Json& value, const std::string& path, int32_t min, int32_t max) {
    if (!value.is_number_integer()) Fail("'" + path + "' is not an integer");
    // Compares in the type the library stored, unsigned for values without a minus and signed for
    // the rest. Read as signed, the largest unsigned value would become -1, and the range test
    // would no longer see its true size.
    const bool inRange = value.is_number_unsigned()
                             ? value.get<uint64_t>() >= static_cast<uint64_t>(min) &&
                                   value.get<uint64_t>() <= static_cast<uint64_t>(max)
                             : value.get<int64_t>() >= min && value.get<int64_t>() <= max;
    if (!inRange) {
        Fail("'" + path + "' must be from " + std::to_string(min) + " to " + std::to_string(max));
    }
    return static_cast<int32_t>(value.get<int64_t>());
}

void ExpectObject(const Json& value, const std::string& path) {
    if (!value.is_object()) Fail("'" + path + "' is not an object");
}

void ExpectArray(const Json& value, const std::string& path) {
    if (!value.is_array()) Fail("'" + path + "' is not an array");
}

std::vector<int32_t> Integers(const Json& array, const std::string& path, int32_t min, int32_t max) {
    std::vector<int32_t> values;
    values.reserve(array.size());
    for (size_t i = 0; i < array.size(); ++i)
        values.push_back(Integer(array[i], Element(path, i), min, max));
    return values;
}

// Visits car -> {"main" | "side" | "armor" -> value} in document order.
template <typename Visit>
void ForEachUpgrade(const Json& root, Visit&& visit) {
    // Names are unique within an object and an id has just one accepted spelling, so a pair of car
    // and kind is visited at most once. The walk stops at the first bad entry, and an empty object
    // visits nothing.
    for (const auto& [name, car] : root.items()) {
        const std::string carPath = Member("", name);
        const int32_t id = CarId(name);
        ExpectObject(car, carPath);
        for (const auto& [kindName, value] : car.items()) {
            const std::string path = Member(carPath, kindName);
            visit(id, Kind(kindName, path), value, path);
        }
    }
}

}  // namespace

void RemoteConfigEconomyParser::CheckPlainJson(std::string_view text) {
    PlainJsonChecker(text).Check();
}

float RemoteConfigEconomyParser::ParseUpgradePriceFactor(std::string_view text) {
    std::optional<float> value = engine::NumberFormat::TryParseFloat(text);
    // A number too large for a float is still a number: it fails the range test, not the number test.
    if (!value && engine::NumberFormat::TryParseDouble(text)) value = std::numeric_limits<float>::infinity();
    if (!value) Fail("not a number");
    // Not-a-number compares false with everything and would slip through the two comparisons,
    // hence the isfinite test. Zero is refused and exactly 3 is accepted.
    if (!std::isfinite(*value) || *value <= 0.0f || *value > Economy::MaxPriceFactor) {
        Fail("must be above 0 and at most " + engine::NumberFormat::ToRoundTrip(Economy::MaxPriceFactor));
    }
    return *value;
}

RemoteConfigEconomy::UpgradePrices RemoteConfigEconomyParser::ParseUpgradeBasePrices(std::string_view text) {
    Economy::UpgradePrices prices;
    // The temporary document lives until the whole call has finished, so the references handed to
    // the visitor stay valid during the walk.
    ForEachUpgrade(ReadDocument(text),
                   [&](int32_t id, Economy::UpgradeType kind, const Json& value, const std::string& path) {
                       prices[{id, kind}] = Integer(value, path, Economy::MinPrice, Economy::MaxPrice);
                   });
    return prices;
}

RemoteConfigEconomy::UpgradePriceLists RemoteConfigEconomyParser::ParseUpgradePriceLists(
    std::string_view text) {
    Economy::UpgradePriceLists lists;
    ForEachUpgrade(ReadDocument(text), [&](int32_t id, Economy::UpgradeType kind, const Json& value,
                                           const std::string& path) {
        ExpectArray(value, path);
        const size_t minimum =
            kind == Economy::UpgradeType::Main ? Economy::MinMainListCount : Economy::MinSideOrArmorListCount;
        // An empty list is allowed and reaches the getter as an override of its own. Otherwise
        // Main needs 9 entries or more and the other two kinds need 10; there is no upper limit on
        // the count.
        if (!value.empty() && value.size() < minimum) {
            Fail("'" + path + "' needs at least " + std::to_string(minimum) + " entries");
        }
        // List entries may go up to 2000000000, far above the limit for single prices and still
        // within int32_t.
        lists[{id, kind}] = Integers(value, path, Economy::MinPrice, Economy::MaxListPrice);
    });
    return lists;
}

RemoteConfigEconomy::CarPrices RemoteConfigEconomyParser::ParseCarBuyPrices(std::string_view text) {
    Economy::CarPrices prices;
    // Kept in a named variable because items() only refers to the document; a temporary inside the
    // loop header could be gone before the first pass.
    const Json document = ReadDocument(text);
    for (const auto& [name, value] : document.items()) {
        const std::string path = Member("", name);
        const int32_t id = CarId(name);
        prices[id] = Integer(value, path, Economy::MinPrice, Economy::MaxPrice);
    }
    return prices;
}

RemoteConfigEconomy::SpecialGemCosts RemoteConfigEconomyParser::ParseSpecialGemCosts(std::string_view text) {
    Economy::SpecialGemCosts costs;
    const Json document = ReadDocument(text);
    for (const auto& [name, value] : document.items()) {
        const std::string path = Member("", name);
        // The array and its length are tested before the car id, so an entry wrong in both ways is
        // reported for its value.
        ExpectArray(value, path);
        if (value.size() != static_cast<size_t>(Economy::SpecialGemCostCount)) {
            Fail("'" + path + "' needs exactly " + std::to_string(Economy::SpecialGemCostCount) + " entries");
        }
        const int32_t id = CarId(name);
        costs[id] = Integers(value, path, Economy::MinPrice, Economy::MaxPrice);
    }
    return costs;
}
