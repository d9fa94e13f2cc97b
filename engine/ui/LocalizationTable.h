#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// One language's texts by key, as its file holds them: a JSON object of texts. The file comes from the game's
// data folder, which a command line can point anywhere, so nothing in it is trusted.
class LocalizationTable {
  public:
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Texts = std::unordered_map<std::string, std::string, StringHash, std::equal_to<>>;

    struct Parsed {
        Texts texts;
        size_t skipped = 0;                   // members that are not texts
        std::vector<std::string> duplicates;  // keys given more than once: the first text is kept
        std::string error;                    // set when the bytes are not a JSON object; texts is then empty
    };
    static Parsed Parse(std::string_view bytes);
};

}  // namespace engine
