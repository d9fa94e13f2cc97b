#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "game/foundation/CarListData.h"
#include "game/foundation/CharacterSpriteData.h"
#include "game/foundation/Gangues.h"
#include "game/foundation/GenericCarData.h"
#include "game/foundation/ResourceLoader.h"

// The game's catalogs as the editor would ship them: JSON files in the game data's "catalog" folder, read
// once on first use. A file that is missing or does not fit its record is logged the way the game logs a
// failed read and gives the record's defaults; a car entry that does not load leaves an empty slot. Main
// thread only.
class GameCatalog {
  public:
    static constexpr const char* GenericCarFile = "generic_car.json";
    static constexpr const char* CarsFile = "cars.json";
    static constexpr const char* CharacterSpritesFile = "character_sprites.json";
    static constexpr const char* ResourceListsFile = "resource_lists.json";
    static constexpr const char* GangsFile = "gangs.json";

    // The folder of the catalog files. Unset, it is "catalog" beside the settings folder (the program sets
    // the settings folder to "<game data>/settings").
    static void SetFolder(std::filesystem::path folder);
    static std::filesystem::path Folder();

    static const CarListData& Cars();
    static std::shared_ptr<const GenericCarData> GenericCar();
    static const CharacterSpriteData& CharacterSprites();
    static const ResourceLoader& Resources();
    // The ten gangs; a file without ten names and ten colours is logged and the compiled list is used.
    static const Gangues& Gangs();
    // Forgets what was read; the next access reads the files again.
    static void Unload();

    static GenericCarData LoadGenericCarData(const std::filesystem::path& file);
    // Every car gets the shared weapon data.
    static CarListData LoadCarListData(const std::filesystem::path& file,
                                       std::shared_ptr<const GenericCarData> genericData);
    static CharacterSpriteData LoadCharacterSpriteData(const std::filesystem::path& file);
    static ResourceLoader LoadResourceLoader(const std::filesystem::path& file);
    static Gangues LoadGangues(const std::filesystem::path& file);
};
