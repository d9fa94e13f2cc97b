#pragma once

#include <string_view>

// The material properties the game's code sets. Our materials address properties by name, so the names
// themselves are the handles (fixed once, never rebuilt per frame).
class ShaderConstants {
  public:
    // The enemy cars' hit glow.
    static constexpr std::string_view ColorPercentage = "_ColorPercentage";
    static constexpr std::string_view MainTex = "_MainTex";
    static constexpr std::string_view ClipTex = "_ClipTex";
};
