// Reading a script file, apart from playing it so that a fuzzer can build it alone.
#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/ScriptPlayer.h"
#include "engine/storage/JsonText.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

std::optional<ScriptAction::Kind> KindOf(const std::string& name) {
    // Names match exactly, case included. A kind left out of this table cannot be reached from a
    // script, since ParseScript turns nullopt into an error.
    static const std::pair<const char*, ScriptAction::Kind> kinds[] = {
        {"tap", ScriptAction::Kind::Tap},
        {"touch_began", ScriptAction::Kind::TouchBegan},
        {"touch_moved", ScriptAction::Kind::TouchMoved},
        {"touch_ended", ScriptAction::Kind::TouchEnded},
        {"drag", ScriptAction::Kind::Drag},
        {"back", ScriptAction::Kind::Back},
        {"key", ScriptAction::Kind::Key},
        {"pause", ScriptAction::Kind::Pause},
        {"resume", ScriptAction::Kind::Resume},
        {"quit", ScriptAction::Kind::Quit},
        {"dump", ScriptAction::Kind::Dump},
    };
    for (auto& [n, k] : kinds) {
        if (name == n) return k;
    }
    return std::nullopt;
}

// Screen points and seconds of a script stay far inside float range; anything beyond is a typo or junk, and
// casting it would be undefined.
constexpr double kMaxCoordinate = 1e6;
constexpr double kMaxDuration = 3600;
constexpr int kMaxFinger = 9;

// The member as a number within [lo, hi], the fallback when it is absent; nullopt when it is there but not
// such a number.
std::optional<double> Number(const Json& j, const char* key, double fallback, double lo, double hi) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number()) return std::nullopt;
    const double v = it->get<double>();
    // NaN compares false with both bounds, so the range test alone would let it through.
    if (!std::isfinite(v) || v < lo || v > hi) return std::nullopt;
    return v;
}

}  // namespace

// All or nothing: the first bad line empties the actions gathered so far and sets the error. Empty
// text gives no actions and no error.
ScriptParse ParseScript(const std::string& text) {
    ScriptParse out;
    std::istringstream in(text);
    std::string lineText;
    int line = 0;
    while (std::getline(in, lineText)) {
        // Blank lines count too, so the number in a message matches the file.
        ++line;
        // getline leaves the carriage return of a CRLF ending, so a blank line may still hold one
        // character.
        if (lineText.find_first_not_of(" \t\r") == std::string::npos) continue;
        auto fail = [&](const std::string& why) {
            out.error = "line " + std::to_string(line) + ": " + why;
            out.actions.clear();
            return out;
        };
        Json j = engine::JsonText::TryParse(lineText);
        if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
        auto t = j.find("t");
        // The type test comes first because get<double> throws on a string, for instance. Unlike
        // the durations, t has no upper bound.
        if (t == j.end() || !t->is_number() || !std::isfinite(t->get<double>()) || t->get<double>() < 0)
            return fail("\"t\" must be a time in seconds");
        auto action = j.find("action");
        if (action == j.end() || !action->is_string()) return fail("\"action\" is missing");
        auto kind = KindOf(action->get<std::string>());
        if (!kind) return fail("unknown action '" + action->get<std::string>() + "'");
        ScriptAction a;
        a.t = t->get<double>();
        a.kind = *kind;
        a.line = line;
        // Other actions ignore a path. An empty path is refused here, while an empty key below
        // passes.
        if (a.kind == ScriptAction::Kind::Tap || a.kind == ScriptAction::Kind::Dump) {
            auto p = j.find("path");
            if (p == j.end() || !p->is_string() || p->get<std::string>().empty())
                return fail(action->get<std::string>() + " needs a \"path\"");
            a.path = p->get<std::string>();
        }
        if (a.kind == ScriptAction::Kind::Key) {
            auto k = j.find("key");
            if (k == j.end() || !k->is_string()) return fail("key needs a \"key\"");
            a.key = k->get<std::string>();
        }
        // The fields from here on are checked whatever the action, so a "back" with a text "x"
        // fails the whole script although it uses no point.
        const auto x = Number(j, "x", 0, -kMaxCoordinate, kMaxCoordinate);
        const auto y = Number(j, "y", 0, -kMaxCoordinate, kMaxCoordinate);
        if (!x || !y) return fail("\"x\" and \"y\" must be screen points within 1e6");
        // The end defaults to the start on each axis: x 100, y 200 and only to_y 500 drags
        // straight from (100, 200) to (100, 500).
        const auto toX = Number(j, "to_x", *x, -kMaxCoordinate, kMaxCoordinate);
        const auto toY = Number(j, "to_y", *y, -kMaxCoordinate, kMaxCoordinate);
        if (!toX || !toY) return fail("\"to_x\" and \"to_y\" must be screen points within 1e6");
        const auto duration = Number(j, "duration", 0.25, 0, kMaxDuration);
        if (!duration) return fail("\"duration\" must be seconds from 0 to 3600");
        const auto wait = Number(j, "wait", 0, 0, kMaxDuration);
        if (!wait) return fail("\"wait\" must be seconds from 0 to 3600");
        const auto finger = Number(j, "finger", 0, 0, kMaxFinger);
        // 2.0 passes as finger 2; 1.5 is in range but differs from its floor and is refused, so
        // the cast below drops nothing.
        if (!finger || *finger != std::floor(*finger))
            return fail("\"finger\" must be a whole number from 0 to 9");
        a.x = static_cast<float>(*x);
        a.y = static_cast<float>(*y);
        a.toX = static_cast<float>(*toX);
        a.toY = static_cast<float>(*toY);
        a.duration = static_cast<float>(*duration);
        a.wait = *wait;
        a.finger = static_cast<int>(*finger);
        out.actions.push_back(std::move(a));
    }
    std::stable_sort(out.actions.begin(), out.actions.end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.t < b.t; });
    return out;
}

}  // namespace app
