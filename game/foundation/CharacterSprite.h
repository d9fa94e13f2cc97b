#pragma once

#include <string>
#include <tuple>

#include "engine/storage/JsonMapping.h"

// One named character picture (bosses and rivals on the progress bar and the map).
struct CharacterSprite {
    std::string Sprite;      // the picture: a texture name
    std::string SpriteName;  // the name the roster uses

    static constexpr auto JsonFields() {
        return std::tuple{BRIMVALE_JSON_FIELD(CharacterSprite, Sprite),
                          BRIMVALE_JSON_FIELD(CharacterSprite, SpriteName)};
    }
};
