#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The run modes --mode takes, in the game's order.
inline constexpr std::array<const char*, 6> kModeNames = {"Normal", "Dodge",     "Rush",
                                                          "Bullet", "Freestyle", "Heavy"};
// Bounds of the numbers the command line takes: beyond them a run would never end or never move.
inline constexpr double kMaxRunSeconds = 1e7;  // about four months of game time
inline constexpr double kMinFixedDt = 1e-4;
inline constexpr double kMaxFixedDt = 1.0;

// What the command line asks for. Every test and benchmark relies on these.
struct Options {
    bool headless = false;
    std::string dataDir;  // empty: $XDG_DATA_HOME/brimvale or ~/.local/share/brimvale
    uint64_t seed = 1;
    std::string clock;         // ISO 8601 start of the device clock; empty: the system clock
    std::string servicesFile;  // merged over data/services.json
    std::string journalFile;
    std::string scriptFile;
    bool autoplay = false;
    double maxSeconds = 0;  // 0: no limit
    std::string screenshotFile;
    double screenshotAt = 0;
    bool realNetwork = false;
    bool networkSet = false;
    std::string scene;
    std::string mode;
    int stage = 0;
    double fixedDt = 1.0 / 60.0;
    std::string logFile;
    std::string gameDataDir;  // the game's own data (catalogs, settings): defaults to the built-in folder
    bool help = false;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // set when options is empty and help was not asked
};

ParseResult ParseOptions(const std::vector<std::string>& args);
// The help text; sceneNames are the names --scene takes.
std::string UsageText(const std::vector<std::string>& sceneNames);
// The data folder the options name, or the default one.
std::string ResolveDataDir(const Options& options);

}  // namespace app
