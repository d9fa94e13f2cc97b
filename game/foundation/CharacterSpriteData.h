#pragma once

#include <string_view>
#include <tuple>
#include <vector>

#include "engine/storage/JsonMapping.h"
#include "game/foundation/CharacterSprite.h"

// The character pictures by name.
class CharacterSpriteData {
  public:
    std::vector<CharacterSprite> CharacterSprites;

    // The first entry whose name is exactly `spriteName`; nullptr when there is none.
    const CharacterSprite* GetCharacterSprite(std::string_view spriteName) const;

    static constexpr auto JsonFields() {
        return std::tuple{BRIMVALE_JSON_FIELD(CharacterSpriteData, CharacterSprites)};
    }
};
