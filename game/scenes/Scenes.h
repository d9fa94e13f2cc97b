#pragma once

#include <string_view>

namespace game {

inline constexpr const char* kFirstScene = "Inicializacao";

// Registers the builders of every scene and of every template loaded by name.
void RegisterScenes();

}  // namespace game
