/*
 * Turns the command line into Options, writes the help text and picks the data folder.
 * ParseOptions walks the arguments once from left to right; a table maps each option that takes a
 * value to a setter, which checks the text and writes straight into the Options being built. The
 * first refusal discards that object and returns only a message, so a caller never sees half-read
 * options. Files and scene names are not looked up here, only the form and range of the values.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include "engine/text/DateTime.h"

namespace app {
namespace {

// A finite number, the whole text. from_chars also reads "inf" and "nan", which no option wants.
bool ParseDouble(const std::string& text, double& out) {
    // from_chars ignores the locale and skips no leading spaces, and the check on ptr refuses
    // trailing text, so "1.5s" fails. The result goes through a local, so out changes only on
    // success.
    auto* begin = text.data();
    auto* end = text.data() + text.size();
    double value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// Signs, spaces and values beyond 64 bits are refused. Unlike ParseDouble it may write out and
// still return false: "12x" stores 12 before the leftover x is noticed.
bool ParseUInt(const std::string& text, uint64_t& out) {
    auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && !text.empty();
}

}  // namespace

// The scene names are passed in, while the modes come from kModeNames, the same list --mode is
// checked against, so help and parser agree on them.
std::string UsageText(const std::vector<std::string>& sceneNames) {
    std::string scenes;
    for (const auto& name : sceneNames)
        scenes += (scenes.empty() ? "" : ", ") + name;
    std::string modes;
    for (const char* name : kModeNames)
        modes += (modes.empty() ? "" : ", ") + std::string(name);
    // Adjacent literals join by themselves, but + needs a std::string on one side. This is why the
    // fallback for an empty scene list is wrapped in one.
    return "usage: brimvale [options]\n"
           "  --headless            no window; frames run as fast as they can (without it the program\n"
           "                        needs a display)\n"
           "  --data-dir DIR        persistent data folder (save file, preferences, SDK files); default\n"
           "                        $XDG_DATA_HOME/brimvale, else ~/.local/share/brimvale\n"
           "  --seed N              seeds every random stream (default 1)\n"
           "  --clock TIME          device clock start (ISO 8601), then it advances with game time; default\n"
           "                        the system clock in a window, 2026-01-01T12:00:00Z headless\n"
           "  --services FILE       configuration of the simulated services, merged over the game data's\n"
           "                        services.json\n"
           "  --journal FILE        JSON lines of every service call, scene load and save write (default "
           "none)\n"
           "  --script FILE         scripted input (JSON lines of timed actions)\n"
           "  --autoplay            a bot plays the game\n"
           "  --max-seconds S       stop after S seconds of game time (default: no limit, the run goes on\n"
           "                        until the game quits)\n"
           "  --screenshot FILE     in a window, save a picture at the time given by --at\n"
           "  --at S                game time of the screenshot (default 0)\n"
           "  --network real|sim    let HTTP requests out, or answer them from the services configuration\n"
           "                        (default: sim, in a window as well as headless)\n"
           "  --scene NAME          start in a scene directly (" +
           (scenes.empty() ? std::string("the registered scenes") : scenes) + "; default " +
           "the boot scene)\n"
           "  --mode M              run mode for --scene Gameplay (" +
           modes +
           "; default Normal)\n"
           "  --stage N             stage for --scene Gameplay (1 to 30; default the save's)\n"
           "  --fixed-dt S          frame length of game time, 0.0001 to 1 (default 1/60)\n"
           "  --log FILE            log file, every level (default none; warnings go to stderr)\n"
           "  --game-data DIR       the game's data folder (catalogs, settings); default " +
           std::string(BRIMVALE_DEFAULT_DATA) +
           "\n"
           "  --help                this text\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    Options o;
    ParseResult result;
    // Clears the options before setting the message, which keeps the rule that a result holds one
    // or the other. Callers test options to tell success from failure.
    auto fail = [&](std::string message) {
        result.options.reset();
        result.error = std::move(message);
        return result;
    };
    using Setter = std::function<bool(const std::string&)>;
    struct ValueOption {
        Setter set;
        const char* expected;  // said when the value is refused
    };
    // Builds a setter for a plain text option. It stores the value first and then reports whether
    // it was non-empty, so --log "" is refused. The setter holds a reference into o, so the table
    // must not outlive it.
    auto text = [](std::string& field) {
        return [&field](const std::string& v) { return !(field = v).empty(); };
    };
    // Adding an option with a value takes one entry here and a line in UsageText; the loop below
    // needs no change.
    const std::map<std::string, ValueOption> withValue = {
        {"--data-dir", {text(o.dataDir), "a folder"}},
        {"--seed", {[&](const std::string& v) { return ParseUInt(v, o.seed); }, "a whole number from 0"}},
        {"--clock",
         {[&](const std::string& v) {
              // Stored before the check, which does no harm because a refusal discards o. The text
              // itself is kept, and whoever sets the clock parses it again.
              o.clock = v;
              return engine::DateTime::ParseIso8601(v).has_value();
          },
          "an ISO 8601 time such as 2026-01-01T12:00:00Z"}},
        {"--services", {text(o.servicesFile), "a file"}},
        {"--journal", {text(o.journalFile), "a file"}},
        {"--script", {text(o.scriptFile), "a file"}},
        {"--max-seconds",
         {[&](const std::string& v) {
              // Zero is refused although it is the default: it stands for no limit, which is asked
              // for by leaving the option out.
              return ParseDouble(v, o.maxSeconds) && o.maxSeconds > 0 && o.maxSeconds <= kMaxRunSeconds;
          },
          "seconds above 0, at most 1e7"}},
        {"--screenshot", {text(o.screenshotFile), "a file"}},
        {"--at",
         {[&](const std::string& v) {
              return ParseDouble(v, o.screenshotAt) && o.screenshotAt >= 0 &&
                     o.screenshotAt <= kMaxRunSeconds;
          },
          "seconds from 0 to 1e7"}},
        {"--network",
         {[&](const std::string& v) {
              // networkSet tells an explicit choice from the default, which realNetwork alone
              // could not, since both sim and silence leave it false.
              o.networkSet = true;
              o.realNetwork = v == "real";
              return v == "real" || v == "sim";
          },
          "real or sim"}},
        {"--scene", {text(o.scene), "a scene name"}},
        {"--mode",
         {[&](const std::string& v) {
              o.mode = v;
              // The comparison is exact, so "normal" is refused where "Normal" is taken.
              for (const char* m : kModeNames) {
                  if (v == m) return true;
              }
              return false;
          },
          "Normal, Dodge, Rush, Bullet, Freestyle or Heavy"}},
        {"--stage",
         {[&](const std::string& v) {
              // The range is checked on the 64-bit value before the cast, so a huge number cannot
              // wrap into a valid stage. Zero is refused and stays free to mean that no stage was
              // given.
              uint64_t n = 0;
              if (!ParseUInt(v, n) || n < 1 || n > 30) return false;
              o.stage = static_cast<int>(n);
              return true;
          },
          "a stage from 1 to 30"}},
        {"--fixed-dt",
         {[&](const std::string& v) {
              return ParseDouble(v, o.fixedDt) && o.fixedDt >= kMinFixedDt && o.fixedDt <= kMaxFixedDt;
          },
          "seconds from 0.0001 to 1"}},
        {"--log", {text(o.logFile), "a file"}},
        {"--game-data", {text(o.gameDataDir), "a folder"}},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Help ends the parsing at once. Mistakes after it go unnoticed, while one before it has
        // already failed: "--help --bogus" succeeds and "--bogus --help" does not.
        if (a == "--help" || a == "-h") {
            o.help = true;
            result.options = o;
            return result;
        }
        if (a == "--headless") {
            o.headless = true;
            continue;
        }
        if (a == "--autoplay") {
            o.autoplay = true;
            continue;
        }
        // The whole argument is the key, so a value must be an argument of its own; "--seed=5" is
        // an unknown option.
        auto it = withValue.find(a);
        if (it == withValue.end()) return fail("unknown option: " + a);
        if (i + 1 >= args.size()) return fail("option " + a + " needs a value");
        // The next argument is the value whatever it looks like: "--scene --headless" asks for a
        // scene named "--headless". The increment keeps the loop from reading it again as an
        // option. When an option is repeated, the last value stands.
        const std::string& value = args[++i];
        if (!it->second.set(value)) {
            return fail("bad value for " + a + ": '" + value + "' (expected " + it->second.expected + ")");
        }
    }
    // Tested after the loop because the two options may come in either order.
    if (!o.screenshotFile.empty() && o.headless) return fail("--screenshot needs a window (drop --headless)");
    result.options = o;
    return result;
}

// Only builds the path; creating the folder is left to the caller. A folder given by option is
// used as it is, while the environment's gets a subfolder: XDG_DATA_HOME=/srv/data gives
// /srv/data/brimvale. A variable set to nothing counts as unset, which avoids a path at the root
// of the file system. With neither variable the folder is relative to the working directory.
std::string ResolveDataDir(const Options& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/brimvale";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/brimvale";
    return "./brimvale-data";
}

}  // namespace app
