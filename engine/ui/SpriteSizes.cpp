/*
 * Keeps two name tables in one shared engine state, one for atlas sprites and one for whole
 * textures. The Register calls fill them and the Find calls read them. Registering a name again
 * replaces its entry, and an unknown name gives an empty optional, which callers can tell from a
 * registered zero size.
 */
#include "engine/ui/SpriteSizes.h"

#include <functional>
#include <map>
#include <string>

#include "engine/core/EngineState.h"

namespace engine::ui {
namespace {

struct Tables {
    static constexpr std::string_view kStateName = "sprite sizes";
    std::map<std::string, SpriteInfo, std::less<>> sprites;
    // The transparent comparator lets find take a string_view without building a string first.
    std::map<std::string, Vector2, std::less<>> textures;
};

Tables& T() {
    return EngineState<Tables>::Get();
}

// Without the separator, "ab" + "c" and "a" + "bc" would share one entry.
std::string Key(std::string_view atlas, std::string_view sprite) {
    std::string key(atlas);
    key.push_back('\0');  // a separator no name contains
    key.append(sprite);
    return key;
}

}  // namespace

void SpriteSizes::Register(std::string_view atlas, std::string_view sprite, Vector2 size, Vector4 border) {
    T().sprites[Key(atlas, sprite)] = {Vector2::Max(size, Vector2::zero), border};
}

std::optional<SpriteInfo> SpriteSizes::Find(std::string_view atlas, std::string_view sprite) {
    auto it = T().sprites.find(Key(atlas, sprite));
    if (it == T().sprites.end()) return std::nullopt;
    return it->second;
}

void SpriteSizes::RegisterTexture(std::string_view texture, Vector2 size) {
    T().textures[std::string(texture)] = Vector2::Max(size, Vector2::zero);
}

std::optional<Vector2> SpriteSizes::FindTexture(std::string_view texture) {
    auto it = T().textures.find(texture);
    if (it == T().textures.end()) return std::nullopt;
    return it->second;
}

void SpriteSizes::Clear() {
    T().sprites.clear();
    T().textures.clear();
}

}  // namespace engine::ui
