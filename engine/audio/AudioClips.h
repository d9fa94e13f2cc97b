#pragma once

#include <string>
#include <string_view>

namespace engine {

// Clip lengths by name: all the engine needs of a sound to know when it ends. Clips nobody registered last
// one second.
class AudioClips {
  public:
    static constexpr float kDefaultLength = 1.0f;

    // A length that is not a positive number is refused (and the clip keeps its old or default length).
    static void Register(std::string name, float lengthSeconds);
    static float Length(std::string_view name);
    static bool Has(std::string_view name);
    static void Clear();
};

}  // namespace engine
