#include "app/ScriptPlayer.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

std::optional<ScriptAction::Kind> KindOf(const std::string& name) {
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
    };
    for (auto& [n, k] : kinds) {
        if (name == n) return k;
    }
    return std::nullopt;
}

float Number(const Json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return (it != j.end() && it->is_number()) ? it->get<float>() : fallback;
}

}  // namespace

ScriptParse ParseScript(const std::string& text) {
    ScriptParse out;
    std::istringstream in(text);
    std::string lineText;
    int line = 0;
    while (std::getline(in, lineText)) {
        ++line;
        if (lineText.find_first_not_of(" \t\r") == std::string::npos) continue;
        auto fail = [&](const std::string& why) {
            out.error = "line " + std::to_string(line) + ": " + why;
            out.actions.clear();
            return out;
        };
        Json j = Json::parse(lineText, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
        auto t = j.find("t");
        if (t == j.end() || !t->is_number() || t->get<double>() < 0)
            return fail("\"t\" must be a time in seconds");
        auto action = j.find("action");
        if (action == j.end() || !action->is_string()) return fail("\"action\" is missing");
        auto kind = KindOf(action->get<std::string>());
        if (!kind) return fail("unknown action '" + action->get<std::string>() + "'");
        ScriptAction a;
        a.t = t->get<double>();
        a.kind = *kind;
        a.line = line;
        if (a.kind == ScriptAction::Kind::Tap) {
            auto p = j.find("path");
            if (p == j.end() || !p->is_string() || p->get<std::string>().empty())
                return fail("tap needs a \"path\"");
            a.path = p->get<std::string>();
        }
        if (a.kind == ScriptAction::Kind::Key) {
            auto k = j.find("key");
            if (k == j.end() || !k->is_string()) return fail("key needs a \"key\"");
            a.key = k->get<std::string>();
        }
        a.x = Number(j, "x", 0);
        a.y = Number(j, "y", 0);
        a.toX = Number(j, "to_x", a.x);
        a.toY = Number(j, "to_y", a.y);
        a.duration = std::max(0.f, Number(j, "duration", 0.25f));
        a.finger = static_cast<int>(Number(j, "finger", 0));
        out.actions.push_back(std::move(a));
    }
    std::stable_sort(out.actions.begin(), out.actions.end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.t < b.t; });
    return out;
}

void ScriptPlayer::Run(const ScriptAction& a, double now, const ScriptTargets& targets) {
    using K = ScriptAction::Kind;
    auto unavailable = [&](const char* what) {
        engine::Log::Warning("script line " + std::to_string(a.line) + ": " + what +
                             " is not available; skipped");
    };
    switch (a.kind) {
        case K::Tap:
            if (!targets.tap || !targets.tap(a.path)) {
                engine::Log::Warning("script line " + std::to_string(a.line) + ": no widget to tap at '" +
                                     a.path + "'; skipped");
            }
            break;
        case K::TouchBegan:
        case K::TouchMoved:
        case K::TouchEnded:
            if (!targets.touch) return unavailable("touch input");
            targets.touch(a.kind == K::TouchBegan ? 0 : a.kind == K::TouchMoved ? 1 : 3, a.x, a.y, a.finger);
            break;
        case K::Drag:
            if (!targets.touch) return unavailable("touch input");
            targets.touch(0, a.x, a.y, a.finger);
            drags_.push_back({a, now});
            break;
        case K::Back:
            if (!targets.key) return unavailable("key input");
            targets.key("Escape");
            break;
        case K::Key:
            if (!targets.key) return unavailable("key input");
            targets.key(a.key);
            break;
        case K::Pause:
            engine::Application::SetPaused(true);
            break;
        case K::Resume:
            engine::Application::SetPaused(false);
            break;
        case K::Quit:
            engine::Application::Quit();
            break;
    }
}

void ScriptPlayer::Update(double now, const ScriptTargets& targets) {
    // Drags in progress move a step each frame and end after their duration.
    for (auto it = drags_.begin(); it != drags_.end();) {
        const auto& a = it->action;
        double k = a.duration > 0 ? std::min(1.0, (now - it->start) / a.duration) : 1.0;
        float x = a.x + static_cast<float>(k) * (a.toX - a.x);
        float y = a.y + static_cast<float>(k) * (a.toY - a.y);
        if (k >= 1.0) {
            targets.touch(1, x, y, a.finger);
            targets.touch(3, x, y, a.finger);
            it = drags_.erase(it);
        } else {
            if (now > it->start) targets.touch(1, x, y, a.finger);
            ++it;
        }
    }
    while (next_ < actions_.size() && actions_[next_].t <= now + 1e-9) {
        Run(actions_[next_], now, targets);
        ++next_;
    }
}

}  // namespace app
