/*
 * Plays time-sorted actions against the caller's clock. Each Update first moves the drags in
 * progress, then passes due actions to Run, which calls the matching handler or the Application
 * itself. A tap still waiting for its widget holds back the actions behind it, but not drags
 * already begun. Those call the touch handler unchecked, so it must stay set until they end.
 */
#include "app/ScriptPlayer.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace app {

bool ScriptPlayer::Run(const ScriptAction& a, double now, const ScriptTargets& targets) {
    using K = ScriptAction::Kind;
    // Returns true so that a skipped action counts as done and does not block the rest.
    auto unavailable = [&](const char* what) {
        engine::Log::Warning("script line " + std::to_string(a.line) + ": " + what +
                             " is not available; skipped");
        return true;
    };
    switch (a.kind) {
        case K::Tap:
            if (targets.tap && targets.tap(a.path)) break;
            // The wait runs from the scripted time, not the first try: t 2 with wait 3 gives up at
            // 5, even if an earlier tap held this one back.
            if (targets.tap && now < a.t + a.wait - 1e-9) return false;
            engine::Log::Warning("script line " + std::to_string(a.line) + ": no widget to tap at '" +
                                 a.path + "'" + (a.wait > 0 ? " after waiting" : "") + "; skipped");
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
            // Starts at now rather than a.t, so a drag begun late still lasts its full duration.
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
        case K::Dump:
            if (!targets.dump) return unavailable("the object dump");
            targets.dump(a.path);
            break;
    }
    return true;
}

void ScriptPlayer::Update(double now, const ScriptTargets& targets) {
    // Drags in progress move a step each frame and end after their duration.
    for (auto it = drags_.begin(); it != drags_.end();) {
        const auto& a = it->action;
        // A zero duration ends at once without dividing by it. From x 100 to 300 over 0.5 s, 0.125
        // s in gives k 0.25 and x 150.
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
    waiting_ = false;
    // The small tolerance keeps rounding in summed frame times from delaying an action by a frame.
    while (next_ < actions_.size() && actions_[next_].t <= now + 1e-9) {
        if (!Run(actions_[next_], now, targets)) {
            waiting_ = true;
            return;
        }
        ++next_;
    }
}

}  // namespace app
