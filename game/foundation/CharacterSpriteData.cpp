/*
 * Finds a picture by linear scan; the pointer returned may go stale when the vector is changed.
 */
#include "game/foundation/CharacterSpriteData.h"

const CharacterSprite* CharacterSpriteData::GetCharacterSprite(std::string_view spriteName) const {
    for (const CharacterSprite& sprite : CharacterSprites) {
        if (sprite.SpriteName == spriteName) return &sprite;
    }
    return nullptr;
}
