/*
 * Tests how resource lists are read by index: an index outside a list is pulled to its nearest
 * end, and an empty list or an unknown template is logged instead of failing. The tests fill the
 * loader's lists directly and then call its load methods. Texture methods answer with the listed
 * name, while template methods go on to look that name up in the engine's resource registry, which
 * is why only those tests need the engine fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/EngineFixture.h"
#include "engine/core/Resources.h"
#include "game/foundation/ResourceLoader.h"

namespace {

struct ClampCase {
    // Counts from 0, so index 1 reads the second texture.
    int32_t index;
    const char* texture;
};

class ResourceLoaderClamps : public testing::TestWithParam<ClampCase> {};

// Three enemy textures: any stage reads one of them, the ends standing in for what lies beyond.
TEST_P(ResourceLoaderClamps, AnIndexOutsideTheListReadsTheNearestEnd) {
    ResourceLoader loader;
    loader._enemyTextureResources = {"Inimigo-1", "Inimigo-2", "Inimigo-3"};
    EXPECT_EQ(loader.LoadEnemyTexture(GetParam().index), GetParam().texture);
}

// The two extreme integers make sure that the clamping itself cannot overflow.
INSTANTIATE_TEST_SUITE_P(Stages, ResourceLoaderClamps,
                         testing::Values(ClampCase{INT32_MIN, "Inimigo-1"}, ClampCase{-1, "Inimigo-1"},
                                         ClampCase{0, "Inimigo-1"}, ClampCase{1, "Inimigo-2"},
                                         ClampCase{2, "Inimigo-3"}, ClampCase{3, "Inimigo-3"},
                                         ClampCase{7, "Inimigo-3"}, ClampCase{INT32_MAX, "Inimigo-3"}));

TEST(ResourceLoaderLists, EveryTextureListIsClampedAndAnEmptyOneIsLogged) {
    auto log = std::make_shared<engine::CaptureLogSink>();
    // This test runs without the engine fixture, so it installs its own sink; the scope ends the
    // capture with the test.
    engine::ScopedLogSink scoped(log);
    ResourceLoader loader;
    loader._enemyTextureResources = {"a", "b", "fim"};
    loader._gangLogosTextureResources = {"g1", "g2"};
    loader._bossAvatarTextureResources = {"c1"};
    loader._missionPictureTextureResources = {"m1", "m2"};
    EXPECT_EQ(loader.LoadLastEnemyTexture(), "fim");
    EXPECT_EQ(loader.LoadGangLogo(5), "g2");
    EXPECT_EQ(loader.LoadBossAvatar(29), "c1");
    // A negative index reads the first entry, just as 5 and 29 above read the last of shorter
    // lists.
    EXPECT_EQ(loader.LoadMissionPicture(-3), "m1");
    EXPECT_EQ(loader.LoadMissionIcon(0), "");
    EXPECT_TRUE(
        log->Contains(engine::LogLevel::Info, "RESOURCELOADER: _missionIconTextureResources[0] NAO EXISTE"));
    EXPECT_EQ(ResourceLoader::Load({}, 0), nullptr);
}

class ResourceLoaderTemplates : public EngineTest {};

TEST_F(ResourceLoaderTemplates, BossTemplatesComeFromTheRegistryByClampedIndex) {
    // The builders do nothing, since only a template's presence and path are checked.
    engine::Resources::Register("Chefes/Chefe-1", [](engine::GameObject&) {});
    engine::Resources::Register("Chefes/Chefe-2", [](engine::GameObject&) {});
    engine::Resources::Register("Chefes/Chefe-9-Tutorial", [](engine::GameObject&) {});
    ResourceLoader loader;
    loader._bossPrefabResources = {"Chefes/Chefe-1", "Chefes/Chefe-2"};
    loader._subBossPrefabResources = {"SubChefes/SubChefe-1"};
    loader._tutorialBoss9PrefabResource = "Chefes/Chefe-9-Tutorial";

    EXPECT_EQ(loader.BossPrefabCount(), 2);
    // ASSERT stops the test here on null, before the next line follows the pointer.
    ASSERT_NE(loader.LoadBossPrefab(100), nullptr);
    // Index 100 is clamped to 1 before the lookup, so the second registered path is found.
    EXPECT_EQ(loader.LoadBossPrefab(100)->path(), "Chefes/Chefe-2");
    EXPECT_EQ(loader.LoadBossPrefab(-1)->path(), "Chefes/Chefe-1");
    ASSERT_NE(loader.LoadTutorialBoss9Prefab(), nullptr);
    EXPECT_EQ(loader.LoadSubBossPrefab(0), nullptr);  // listed, not registered
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Info,
                               "RESOURCELOADER: Resources.Load(\"SubChefes/SubChefe-1\") NAO EXISTE"));
    // Null here comes from the list stage: with no entries there is no name to look up, whereas
    // the sub-boss above failed in the registry.
    EXPECT_EQ(loader.LoadSubBossBridgePrefab(3), nullptr);  // empty list
}

}  // namespace
