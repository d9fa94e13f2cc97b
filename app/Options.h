#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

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
std::string UsageText();
// The data folder the options name, or the default one.
std::string ResolveDataDir(const Options& options);

}  // namespace app
