#include "app/Options.h"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>

#include "engine/text/DateTime.h"

namespace app {
namespace {

bool ParseDouble(const std::string& text, double& out) {
    auto* begin = text.data();
    auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc{} && ptr == end;
}

bool ParseUInt(const std::string& text, uint64_t& out) {
    auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && !text.empty();
}

}  // namespace

std::string UsageText() {
    return "usage: brimvale [options]\n"
           "  --headless            no window; frames run as fast as they can\n"
           "  --data-dir DIR        persistent data folder (save file, preferences, SDK files)\n"
           "  --seed N              seeds every random stream\n"
           "  --clock TIME          device clock start (ISO 8601), then it advances with game time\n"
           "  --services FILE       configuration of the simulated services, merged over data/services.json\n"
           "  --journal FILE        JSON lines of every service call, scene load and save write\n"
           "  --script FILE         scripted input (JSON lines of timed actions)\n"
           "  --autoplay            a bot plays the game\n"
           "  --max-seconds S       stop after S seconds of game time\n"
           "  --screenshot FILE     in a window, save a picture at the time given by --at\n"
           "  --at S                game time of the screenshot\n"
           "  --network real|sim    let HTTP requests out, or answer them from the services configuration\n"
           "  --scene NAME          start in a scene directly\n"
           "  --mode M              run mode for --scene Gameplay (Normal, Dodge, Rush, Bullet, Freestyle, "
           "Heavy)\n"
           "  --stage N             stage for --scene Gameplay (1 to 30)\n"
           "  --fixed-dt S          frame length of game time (default 1/60)\n"
           "  --log FILE            log file\n"
           "  --game-data DIR       the game's data folder (catalogs, settings)\n"
           "  --help                this text\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    Options o;
    ParseResult result;
    auto fail = [&](std::string message) {
        result.options.reset();
        result.error = std::move(message);
        return result;
    };
    using Setter = std::function<bool(const std::string&)>;
    const std::map<std::string, Setter> withValue = {
        {"--data-dir", [&](const std::string& v) { return !(o.dataDir = v).empty(); }},
        {"--seed", [&](const std::string& v) { return ParseUInt(v, o.seed); }},
        {"--clock",
         [&](const std::string& v) {
             o.clock = v;
             return engine::DateTime::ParseIso8601(v).has_value();
         }},
        {"--services", [&](const std::string& v) { return !(o.servicesFile = v).empty(); }},
        {"--journal", [&](const std::string& v) { return !(o.journalFile = v).empty(); }},
        {"--script", [&](const std::string& v) { return !(o.scriptFile = v).empty(); }},
        {"--max-seconds",
         [&](const std::string& v) { return ParseDouble(v, o.maxSeconds) && o.maxSeconds > 0; }},
        {"--screenshot", [&](const std::string& v) { return !(o.screenshotFile = v).empty(); }},
        {"--at", [&](const std::string& v) { return ParseDouble(v, o.screenshotAt) && o.screenshotAt >= 0; }},
        {"--network",
         [&](const std::string& v) {
             o.networkSet = true;
             o.realNetwork = v == "real";
             return v == "real" || v == "sim";
         }},
        {"--scene", [&](const std::string& v) { return !(o.scene = v).empty(); }},
        {"--mode",
         [&](const std::string& v) {
             o.mode = v;
             for (auto* m : {"Normal", "Dodge", "Rush", "Bullet", "Freestyle", "Heavy"}) {
                 if (v == m) return true;
             }
             return false;
         }},
        {"--stage",
         [&](const std::string& v) {
             uint64_t n = 0;
             if (!ParseUInt(v, n) || n < 1 || n > 30) return false;
             o.stage = static_cast<int>(n);
             return true;
         }},
        {"--fixed-dt",
         [&](const std::string& v) {
             return ParseDouble(v, o.fixedDt) && o.fixedDt > 0 && o.fixedDt <= 1.0;
         }},
        {"--log", [&](const std::string& v) { return !(o.logFile = v).empty(); }},
        {"--game-data", [&](const std::string& v) { return !(o.gameDataDir = v).empty(); }},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
        auto it = withValue.find(a);
        if (it == withValue.end()) return fail("unknown option: " + a);
        if (i + 1 >= args.size()) return fail("option " + a + " needs a value");
        const std::string& value = args[++i];
        if (!it->second(value)) return fail("bad value for " + a + ": '" + value + "'");
    }
    if (!o.screenshotFile.empty() && o.headless) return fail("--screenshot needs a window (drop --headless)");
    result.options = o;
    return result;
}

std::string ResolveDataDir(const Options& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/brimvale";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/brimvale";
    return "./brimvale-data";
}

}  // namespace app
