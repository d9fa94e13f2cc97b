#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/storage/JsonMapping.h"

namespace engine {
class Template;
}

// Lists of resource paths from which stage art and boss templates are loaded by index. An index from outside
// (a stage, a boss, a mission number) is clamped into its list, so no value can read past it. Textures are
// names that the renderer draws; templates come from the engine's registry.
class ResourceLoader {
  public:
    std::vector<std::string> _enemyTextureResources;  // one per stage group, then the post-game's
    std::vector<std::string> _gangLogosTextureResources;
    std::vector<std::string> _bossAvatarTextureResources;
    std::vector<std::string> _missionPictureTextureResources;
    std::vector<std::string> _missionIconTextureResources;
    std::vector<std::string> _bossPrefabResources;
    std::string _tutorialBoss9PrefabResource;
    std::vector<std::string> _subBossPrefabResources;
    std::vector<std::string> _subBossBridgePrefabResources;

    // Texture names; empty when the list is empty.
    std::string LoadEnemyTexture(int32_t stage) const;
    std::string LoadLastEnemyTexture() const;
    std::string LoadGangLogo(int32_t gang) const;
    std::string LoadBossAvatar(int32_t boss) const;
    std::string LoadMissionPicture(int32_t mission) const;
    std::string LoadMissionIcon(int32_t mission) const;
    // Templates; nullptr (logged) when the list is empty or the path has no template.
    const engine::Template* LoadBossPrefab(int32_t boss) const;
    const engine::Template* LoadSubBossPrefab(int32_t boss) const;
    const engine::Template* LoadSubBossBridgePrefab(int32_t boss) const;
    const engine::Template* LoadTutorialBoss9Prefab() const;
    int32_t BossPrefabCount() const { return static_cast<int32_t>(_bossPrefabResources.size()); }

    // The path at the index clamped into the list (below 0 the first, past the end the last); nullptr when
    // the list is empty.
    static const std::string* Load(const std::vector<std::string>& list, int32_t index);

    static constexpr auto JsonFields() {
        return std::tuple{BRIMVALE_JSON_FIELD(ResourceLoader, _enemyTextureResources),
                          BRIMVALE_JSON_FIELD(ResourceLoader, _gangLogosTextureResources),
                          BRIMVALE_JSON_FIELD(ResourceLoader, _bossAvatarTextureResources),
                          BRIMVALE_JSON_FIELD(ResourceLoader, _missionPictureTextureResources),
                          BRIMVALE_JSON_FIELD(ResourceLoader, _missionIconTextureResources),
                          BRIMVALE_JSON_FIELD(ResourceLoader, _bossPrefabResources),
                          BRIMVALE_JSON_FIELD(ResourceLoader, _tutorialBoss9PrefabResource),
                          BRIMVALE_JSON_FIELD(ResourceLoader, _subBossPrefabResources),
                          BRIMVALE_JSON_FIELD(ResourceLoader, _subBossBridgePrefabResources)};
    }

  private:
    static std::string Texture(const std::vector<std::string>& list, int32_t index, const char* listName);
    static const engine::Template* Prefab(const std::vector<std::string>& list, int32_t index,
                                          const char* listName);
    static const engine::Template* LoadTemplate(const std::string& path);
};
