#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Text nested deeper than JsonText::kMaxDepth.
class JsonTooDeep : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Our JSON text writer. The bytes of the files we write are pinned (escapes, round-trip floats, no locale),
// so they never depend on nlohmann's dump() or on the machine's settings. Reading is nlohmann's.
class JsonText {
  public:
    // A quoted JSON string. Quote, backslash and slash get a backslash; backspace, form feed, line feed,
    // carriage return and tab are written \b \f \n \r \t; every other control character and DEL as \u00XX.
    // Bytes that are not valid UTF-8 become U+FFFD, so that whatever we write reads back.
    static void AppendString(std::string& out, std::string_view text);
    static void AppendInt(std::string& out, int64_t value);
    static void AppendUnsigned(std::string& out, uint64_t value);
    // The shortest decimal text that reads back to the same value (through a double, too), always with a
    // point or an exponent so that it reads back as a floating number. NaN and the infinities are not JSON
    // numbers: they are written as the strings "NaN", "Infinity" and "-Infinity".
    static void AppendFloat(std::string& out, float value);
    static void AppendDouble(std::string& out, double value);
    // Compact text of any value, strings and numbers as above. Throws std::invalid_argument for binary
    // values.
    static void AppendValue(std::string& out, const nlohmann::ordered_json& value);

    // A number, or one of the three strings above; nullopt for anything else.
    static std::optional<double> ReadDouble(const nlohmann::ordered_json& value);
    // As ReadDouble; nullopt also for a finite number beyond the float range.
    static std::optional<float> ReadFloat(const nlohmann::ordered_json& value);
    // The JSON value whose text AppendValue writes exactly as AppendFloat/AppendDouble would.
    static nlohmann::ordered_json FloatToJson(float value);
    static nlohmann::ordered_json DoubleToJson(double value);

    // Outside text (files, remote values, the command line) may nest arrays and objects at most this deep.
    // Our own files nest a few levels; far deeper text is junk, and the recursive walks of a parsed document
    // (copy, compare, merge, dump) would run out of stack on it.
    static constexpr size_t kMaxDepth = 128;
    // How deep the arrays and objects of text nest, counted without parsing (brackets in strings do not
    // count). Text that is not JSON gives some depth too; the parser then refuses it.
    static size_t NestingDepth(std::string_view text);
    // nlohmann's parser, refusing text nested deeper than kMaxDepth before it is parsed. Throws JsonTooDeep,
    // or FormatError with nlohmann's message cut to a few hundred bytes (it quotes the bad token, which may
    // be all of a long junk string).
    static nlohmann::ordered_json Parse(std::string_view text);
    // The callback, when given, sees every parse event as nlohmann's parser hands it on.
    static nlohmann::json ParsePlain(std::string_view text,
                                     const nlohmann::json::parser_callback_t& callback = nullptr);
    // As Parse, without throwing: a discarded value, and error says why.
    static nlohmann::ordered_json TryParse(std::string_view text, std::string* error = nullptr);

    static bool IsValidUtf8(std::string_view text);
    // Each byte that does not start a valid sequence becomes U+FFFD.
    static std::string ToValidUtf8(std::string_view text);
};

}  // namespace engine
