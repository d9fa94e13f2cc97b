#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

// One timed action of a script file (JSON lines): {"t": 1.5, "action": "tap", "path":
// "Menu/Paginas/Telas/Corrida/Conteudo/Jogar"}.
struct ScriptAction {
    enum class Kind { Tap, TouchBegan, TouchMoved, TouchEnded, Drag, Back, Key, Pause, Resume, Quit, Dump };
    double t = 0;
    Kind kind = Kind::Tap;
    std::string path;        // tap, dump
    float x = 0, y = 0;      // touch; drag start
    float toX = 0, toY = 0;  // drag end
    float duration = 0.25f;  // drag
    int finger = 0;
    std::string key;  // key
    // tap: how long (seconds) to keep trying while the widget cannot take the tap yet, e.g. a button shown
    // once a download ends; later actions wait behind it.
    double wait = 0;
    int line = 0;  // in the file, for messages
};

struct ScriptParse {
    std::vector<ScriptAction> actions;
    std::string error;  // first bad line
};

ScriptParse ParseScript(const std::string& text);

// Where the actions go. Modules that come later (input, widgets) install their handlers; an action nobody can
// carry out is logged as a warning and skipped.
struct ScriptTargets {
    // Taps the widget at the path; false when there is no such widget or it cannot be tapped.
    std::function<bool(const std::string& path)> tap;
    // Touch phase 0 began, 1 moved, 3 ended, at screen points.
    std::function<void(int phase, float x, float y, int finger)> touch;
    std::function<void(const std::string& key)> key;
    // Writes the text dump of the object tree at the path where the test reading the run finds it.
    std::function<void(const std::string& path)> dump;
};

class ScriptPlayer {
  public:
    explicit ScriptPlayer(std::vector<ScriptAction> actions) : actions_(std::move(actions)) {}
    // Runs every action due at game time `now` (unscaled seconds).
    void Update(double now, const ScriptTargets& targets);
    bool Finished() const { return next_ >= actions_.size() && drags_.empty(); }
    // A tap is waiting for its widget: downloads and other outside work run on the wall clock, so the
    // program paces its frames to it meanwhile.
    bool Waiting() const { return waiting_; }

  private:
    struct ActiveDrag {
        ScriptAction action;
        double start;
    };
    // False when a waiting tap found no widget and its time is not over: the action stays next.
    bool Run(const ScriptAction& a, double now, const ScriptTargets& targets);

    std::vector<ScriptAction> actions_;
    size_t next_ = 0;
    bool waiting_ = false;
    std::vector<ActiveDrag> drags_;
};

}  // namespace app
