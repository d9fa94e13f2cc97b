#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace services {

// The simulated remote-configuration client's file in the data folder: what it fetched last, when, and what
// is active. A file left by another version, or damaged, must never keep the game from starting: what does
// not read is dropped.
class RemoteConfigCache {
  public:
    struct Snapshot {
        bool present = false;
        int64_t fetchTimeTicks = 0;
        std::map<std::string, std::string> values;
    };
    struct Contents {
        Snapshot fetched;
        Snapshot active;
    };

    // The file's text: {"fetched": snapshot, "active": snapshot}, each {"fetchTimeTicks": n, "values": {key:
    // text}}. A malformed snapshot reads as absent and values that are not texts are skipped; nullopt (error
    // says why) when the text is not a JSON object at all.
    static std::optional<Contents> Parse(std::string_view bytes, std::string* error = nullptr);
    static std::string Serialize(const Contents& contents);
};

}  // namespace services
