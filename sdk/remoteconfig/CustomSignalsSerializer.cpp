/*
 * Turns a set of custom signals into the JSON object text that the native helper takes. Serialize
 * first converts each entry to a key and finished JSON text, leaving out those it can't send with
 * a warning, and then joins what is left. One bad entry therefore doesn't stop the others.
 */
#include "sdk/remoteconfig/CustomSignalsSerializer.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/storage/JsonText.h"
#include "engine/text/StringUtil.h"
#include "sdk/core/NumberText.h"

namespace Zendrel::RemoteConfig {
namespace {

using Kind = RemoteConfigValue::Kind;

// The full name of a kind the native helper does not take.
const char* UnsupportedTypeName(Kind kind) {
    // Used only for the warning text. Serialize asks for kinds that have no case of their own
    // there; one without a name here is reported as "object".
    switch (kind) {
        case Kind::Bool:
            return "bool";
        case Kind::DateTimeRange:
            return "Zendrel::Core::DateTimeRange";
        case Kind::StringList:
            return "std::vector<std::string>";
        case Kind::Map:
            return "Zendrel::RemoteConfig::RemoteConfigValue::Map";
        default:
            return "object";
    }
}

}  // namespace

std::string CustomSignalsSerializer::Serialize(const CustomSignals& signals) {
    // A vector keeps the members in the order their keys first appeared, at the price of a linear
    // search for each entry.
    std::vector<std::pair<std::string, std::string>> members;  // key, JSON text of the value
    for (const auto& [key, value] : signals) {
        if (key.empty()) {
            engine::Log::Warning("[CustomSignals] Skipping entry with null/empty key.");
            continue;
        }
        std::string text;
        switch (value.kind()) {
            case Kind::Absent:
                // An absent value is sent as an explicit null and not skipped, so its key still
                // reaches the helper.
                text = "null";
                break;
            case Kind::String:
                // As is dereferenced without a check, here and below, so the type asked for must
                // be the one that belongs to the case's kind.
                engine::JsonText::AppendString(text, *value.As<std::string>());
                break;
            case Kind::Int:
                engine::JsonText::AppendInt(text, *value.As<int32_t>());
                break;
            case Kind::Long:
                engine::JsonText::AppendInt(text, *value.As<int64_t>());
                break;
            // Finite numbers in the SDK's one number text ("2.0", "1E+20"), as the other JSON writers put
            // them.
            case Kind::Float: {
                const float f = *value.As<float>();
                // Infinities and NaN have no JSON number form, so they are kept away from the
                // shared number text and left to JsonText.
                if (std::isfinite(f)) {
                    text = Zendrel::Core::NumberText::Floating(f);
                } else {
                    engine::JsonText::AppendFloat(text, f);
                }
                break;
            }
            case Kind::Double: {
                const double d = *value.As<double>();
                if (std::isfinite(d)) {
                    text = Zendrel::Core::NumberText::Floating(d);
                } else {
                    engine::JsonText::AppendDouble(text, d);
                }
                break;
            }
            default:
                engine::Log::Warning("[CustomSignals] Skipping key '" + engine::Excerpt(key) +
                                     "': unsupported value type " + UnsupportedTypeName(value.kind()) + ".");
                // Goes on with the next signal. A break would leave only the switch and add the
                // key with empty text, which makes the JSON invalid. An earlier value of the same
                // key stays.
                continue;
        }
        // A repeated key keeps its first place and takes the last value: a=1, b=2, a=3 gives
        // {"a":3,"b":2}.
        bool replaced = false;
        for (auto& member : members) {
            if (member.first == key) {
                member.second = std::move(text);
                replaced = true;
                break;
            }
        }
        if (!replaced) members.emplace_back(key, std::move(text));
    }
    std::string out = "{";
    for (size_t i = 0; i < members.size(); ++i) {
        if (i > 0) out += ',';
        engine::JsonText::AppendString(out, members[i].first);
        out += ':';
        // Appended as it is, because the value was already written as JSON above; quoting it again
        // would turn numbers and null into strings. With no members the result is "{}".
        out += members[i].second;
    }
    out += '}';
    return out;
}

}  // namespace Zendrel::RemoteConfig
