#pragma once

#include <string>
#include <string_view>

namespace engine {

// Asset names (clips, textures, sprites) kept once each for the life of the process: a source, a material or
// a sprite holds its name as the interned copy and a start carries a view of it, so that setting or playing a
// name already seen copies no string. A game names a fixed set of assets, so the table only grows while
// scenes are built; it is never cleared (Engine::Initialize leaves it, as it leaves class metadata), so a
// view of a name never dangles.
class Names {
  public:
    // The interned copy of name; the empty name is always there. Any thread may ask.
    static const std::string& Intern(std::string_view name);
};

}  // namespace engine
