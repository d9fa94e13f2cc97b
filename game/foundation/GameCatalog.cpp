/*
 * Reads the catalog files from one folder and keeps the resulting records in a single process-wide
 * state. An accessor fills its slot on first use through the matching Load function, which gets
 * the document from ReadDocument and maps its members onto a record; later calls return the stored
 * slot. The references handed out point into that state, so they hold only until Unload, or
 * SetFolder, which calls it. Cars also pull in the generic car data, since each loaded car carries
 * a pointer to it.
 */
#include "game/foundation/GameCatalog.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonMapping.h"
#include "engine/storage/JsonText.h"
#include "engine/storage/Settings.h"

namespace {

using Json = nlohmann::ordered_json;

// An empty slot means not read yet. A failed read fills its slot too, with defaults, so the file
// is not tried again before Unload.
struct Loaded {
    std::optional<std::filesystem::path> folder;
    std::shared_ptr<const GenericCarData> genericCar;
    std::optional<CarListData> cars;
    std::optional<CharacterSpriteData> characterSprites;
    std::optional<ResourceLoader> resources;
    std::optional<Gangues> gangs;
};

Loaded& State() {
    static Loaded state;
    return state;
}

// The document of a catalog file, or none (logged) when it is missing, unreadable or not a JSON object.
std::optional<Json> ReadDocument(const std::filesystem::path& file, const char* owner) {
    std::string bytes;
    std::string error;
    switch (engine::AtomicFile::Read(file, bytes, &error)) {
        case engine::AtomicFile::ReadStatus::Missing:
            engine::Log::Info(std::string(owner) + ": " + file.string() + " NAO EXISTE");
            return std::nullopt;
        // Leaves the switch with `error` for the warning below, as a parse error or a non-object
        // does; a missing file has its own info line and returns at once.
        case engine::AtomicFile::ReadStatus::Failed:
            break;
        case engine::AtomicFile::ReadStatus::Ok:
            try {
                Json document = engine::JsonText::Parse(bytes);
                if (document.is_object()) return document;
                error = "the file is not a JSON object";
            } catch (const std::exception& e) {
                error = e.what();
            }
            break;
    }
    engine::Log::Warning(std::string(owner) + ": " + file.string() + " COM PROBLEMA " + error);
    return std::nullopt;
}

template <typename Record>
Record LoadRecord(const std::filesystem::path& file, const char* owner) {
    std::optional<Json> document = ReadDocument(file, owner);
    if (!document) return Record{};
    Record record{};
    try {
        engine::FromJson(*document, record);
    } catch (const engine::JsonMappingError& e) {
        engine::Log::Warning(std::string(owner) + ": " + file.string() + " COM PROBLEMA " + e.what());
        // A fresh record, because the mapping may have filled some members of `record` before it
        // threw.
        return Record{};
    }
    return record;
}

}  // namespace

void GameCatalog::SetFolder(std::filesystem::path folder) {
    // Dropping the records makes the next access read from the new folder instead of returning
    // what the old one gave.
    Unload();
    State().folder = std::move(folder);
}

std::filesystem::path GameCatalog::Folder() {
    if (State().folder && !State().folder->empty()) return *State().folder;
    // Settings in "game/settings" give "game/catalog". An empty path counts as unset.
    return engine::Settings::Folder().parent_path() / "catalog";
}

std::shared_ptr<const GenericCarData> GameCatalog::GenericCar() {
    Loaded& state = State();
    if (!state.genericCar) {
        state.genericCar =
            std::make_shared<const GenericCarData>(LoadGenericCarData(Folder() / GenericCarFile));
    }
    return state.genericCar;
}

const CarListData& GameCatalog::Cars() {
    Loaded& state = State();
    if (!state.cars) state.cars = LoadCarListData(Folder() / CarsFile, GenericCar());
    return *state.cars;
}

const CharacterSpriteData& GameCatalog::CharacterSprites() {
    Loaded& state = State();
    if (!state.characterSprites) {
        state.characterSprites = LoadCharacterSpriteData(Folder() / CharacterSpritesFile);
    }
    return *state.characterSprites;
}

const ResourceLoader& GameCatalog::Resources() {
    Loaded& state = State();
    if (!state.resources) state.resources = LoadResourceLoader(Folder() / ResourceListsFile);
    return *state.resources;
}

const Gangues& GameCatalog::Gangs() {
    Loaded& state = State();
    if (!state.gangs) state.gangs = LoadGangues(Folder() / GangsFile);
    return *state.gangs;
}

// Leaves the folder as set. A caller still holding the pointer from GenericCar keeps its data
// alive, unlike the references from the other accessors, which dangle after this.
void GameCatalog::Unload() {
    Loaded& state = State();
    state.gangs.reset();
    state.genericCar.reset();
    state.cars.reset();
    state.characterSprites.reset();
    state.resources.reset();
}

GenericCarData GameCatalog::LoadGenericCarData(const std::filesystem::path& file) {
    return LoadRecord<GenericCarData>(file, "GENERICCARDATA");
}

CarListData GameCatalog::LoadCarListData(const std::filesystem::path& file,
                                         std::shared_ptr<const GenericCarData> genericData) {
    CarListData list;
    std::optional<Json> document = ReadDocument(file, "CARLISTDATA");
    if (!document) return list;
    const auto cars = document->find("Cars");
    // No "Cars" member gives an empty list without a warning; one of the wrong type is logged.
    if (cars == document->end()) return list;
    if (!cars->is_array()) {
        engine::Log::Warning("CARLISTDATA: " + file.string() + " COM PROBLEMA member 'Cars' is not an array");
        return list;
    }
    for (size_t i = 0; i < cars->size(); ++i) {
        const Json& entry = (*cars)[i];
        // A null entry is a legal empty slot and passes unlogged. With entries A, null, broken, D
        // the list is A, empty, empty, D, so D keeps index 3.
        if (entry.is_null()) {
            list.Cars.push_back(nullptr);
            continue;
        }
        auto car = std::make_shared<CarData>();
        try {
            engine::FromJson(entry, *car);
        } catch (const engine::JsonMappingError& e) {
            // One broken record must not shift the others: its slot stays, empty.
            engine::Log::Warning("CARLISTDATA: Cars[" + std::to_string(i) + "] COM PROBLEMA " + e.what());
            list.Cars.push_back(nullptr);
            continue;
        }
        // Set after the mapping, on loaded cars only; all of them share the one object passed in.
        car->GenericData = genericData;
        list.Cars.push_back(std::move(car));
    }
    return list;
}

CharacterSpriteData GameCatalog::LoadCharacterSpriteData(const std::filesystem::path& file) {
    return LoadRecord<CharacterSpriteData>(file, "CHARACTERSPRITEDATA");
}

ResourceLoader GameCatalog::LoadResourceLoader(const std::filesystem::path& file) {
    return LoadRecord<ResourceLoader>(file, "RESOURCELOADER");
}

Gangues GameCatalog::LoadGangues(const std::filesystem::path& file) {
    std::optional<Json> document = ReadDocument(file, "GANGUES");
    if (!document) return Gangues::Padrao();
    Gangues gangues;
    // Filled by Completa or by the mapping error, whichever rejects the file; a partly valid list
    // is dropped whole, not merged with the compiled one.
    std::string porque;
    try {
        engine::FromJson(*document, gangues);
        if (gangues.Completa(&porque)) return gangues;
    } catch (const engine::JsonMappingError& e) {
        porque = e.what();
    }
    engine::Log::Warning("GANGUES: " + file.string() + " COM PROBLEMA " + porque);
    return Gangues::Padrao();
}
