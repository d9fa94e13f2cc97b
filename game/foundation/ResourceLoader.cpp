/*
 * Turns stage, boss, gang and mission numbers into texture names or engine templates. The numbered
 * loaders hand their path list and its name to one of two helpers, which pick a path through the
 * same clamping lookup. A texture request ends with that path, while a template request goes on to
 * the engine's resources. Whatever is not found is logged and comes back as an empty string or
 * nullptr, so callers must test the result.
 */
#include "game/foundation/ResourceLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

void NotThere(const std::string& expression) {
    engine::Log::Info("RESOURCELOADER: " + expression + " NAO EXISTE");
}

}  // namespace

// The pointer refers to an element of the caller's list, so it holds only while that list lives
// unchanged. With three paths, index -1 gives the first, 1 the second and 7 the third.
const std::string* ResourceLoader::Load(const std::vector<std::string>& list, int32_t index) {
    if (list.empty()) return nullptr;
    if (index < 0) return &list.front();
    // Negative indexes have already returned, so the cast cannot turn one into a huge size.
    if (static_cast<size_t>(index) >= list.size()) return &list.back();
    return &list[static_cast<size_t>(index)];
}

std::string ResourceLoader::Texture(const std::vector<std::string>& list, int32_t index,
                                    const char* listName) {
    const std::string* path = Load(list, index);
    if (!path) {
        NotThere(std::string(listName) + "[" + std::to_string(index) + "]");
        return {};
    }
    // The path is copied out without asking the engine whether it exists; only an empty list is
    // reported here.
    return *path;
}

const engine::Template* ResourceLoader::LoadTemplate(const std::string& path) {
    const engine::Template* prefab = engine::Resources::Load(path);
    if (!prefab) NotThere("Resources.Load(\"" + path + "\")");
    return prefab;
}

const engine::Template* ResourceLoader::Prefab(const std::vector<std::string>& list, int32_t index,
                                               const char* listName) {
    const std::string* path = Load(list, index);
    if (!path) {
        NotThere(std::string(listName) + "[" + std::to_string(index) + "]");
        return nullptr;
    }
    return LoadTemplate(*path);
}

std::string ResourceLoader::LoadEnemyTexture(int32_t stage) const {
    return Texture(_enemyTextureResources, stage, "_enemyTextureResources");
}

std::string ResourceLoader::LoadLastEnemyTexture() const {
    // An empty list makes this -1, which is harmless because Load tests for emptiness before it
    // looks at the index.
    const auto last = static_cast<int32_t>(_enemyTextureResources.size()) - 1;
    return Texture(_enemyTextureResources, last, "_enemyTextureResources");
}

std::string ResourceLoader::LoadGangLogo(int32_t gang) const {
    return Texture(_gangLogosTextureResources, gang, "_gangLogosTextureResources");
}

std::string ResourceLoader::LoadBossAvatar(int32_t boss) const {
    return Texture(_bossAvatarTextureResources, boss, "_bossAvatarTextureResources");
}

std::string ResourceLoader::LoadMissionPicture(int32_t mission) const {
    return Texture(_missionPictureTextureResources, mission, "_missionPictureTextureResources");
}

std::string ResourceLoader::LoadMissionIcon(int32_t mission) const {
    return Texture(_missionIconTextureResources, mission, "_missionIconTextureResources");
}

const engine::Template* ResourceLoader::LoadBossPrefab(int32_t boss) const {
    return Prefab(_bossPrefabResources, boss, "_bossPrefabResources");
}

const engine::Template* ResourceLoader::LoadSubBossPrefab(int32_t boss) const {
    return Prefab(_subBossPrefabResources, boss, "_subBossPrefabResources");
}

const engine::Template* ResourceLoader::LoadSubBossBridgePrefab(int32_t boss) const {
    return Prefab(_subBossBridgePrefabResources, boss, "_subBossBridgePrefabResources");
}

const engine::Template* ResourceLoader::LoadTutorialBoss9Prefab() const {
    // A single path has no list to clamp into, so emptiness is tested here and logged under the
    // field's name.
    if (_tutorialBoss9PrefabResource.empty()) {
        NotThere("_tutorialBoss9PrefabResource");
        return nullptr;
    }
    return LoadTemplate(_tutorialBoss9PrefabResource);
}
