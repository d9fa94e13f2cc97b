#pragma once

#include <string>
#include <string_view>

#include "engine/core/Template.h"

namespace engine {

// The templates registered by path (an engine state: a fresh engine has none).
class Resources {
  public:
    static void Register(std::string path, Template::Builder builder);
    // The template registered under the path, or nullptr.
    static const Template* Load(std::string_view path);
    static bool Exists(std::string_view path) { return Load(path) != nullptr; }
    static void Clear();
};

}  // namespace engine
