/*
 * Tests the game's catalog in two settings: the data files shipped in the source tree, and missing
 * or broken files in a temporary folder. The base fixture captures the log, so a test can demand
 * silence or one particular message, and the derived fixture points the catalog at the shipped
 * folder. The folder is global state: SetFolder decides what the accessors read, and teardown sets
 * it back to an empty path. Tests that write files therefore take their temporary folder first,
 * write next and read the records last.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/foundation/GameCatalog.h"

namespace {

namespace fs = std::filesystem;
using Economy = RemoteConfigEconomy;

// Captures what is logged during a test and afterwards undoes the global changes: the catalog
// folder, the log sink and the directory on disk.
class CatalogTest : public testing::Test {
  protected:
    void SetUp() override {
        log_ = std::make_shared<engine::CaptureLogSink>();
        logId_ = engine::Log::AddSink(log_);
    }
    void TearDown() override {
        // Reset before the directory goes, so the catalog is not left pointing at a deleted
        // folder.
        GameCatalog::SetFolder({});
        engine::Log::RemoveSink(logId_);
        // Empty unless TempFolder ran. The shipped folder is never stored in dir_, so this cannot
        // delete the real catalog.
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    // A catalog folder of its own for a test that writes files.
    fs::path TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "brimvale-catalog-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, which is why the buffer is a non-const
        // string and holds the real path afterwards. EXPECT is used because ASSERT does not
        // compile in a function that returns a value.
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        GameCatalog::SetFolder(dir_);
        return dir_;
    }
    void Write(std::string_view name, std::string_view text) {
        // The stream is a temporary, so it is flushed and closed when the statement ends and the
        // next one can read the file.
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }

    std::shared_ptr<engine::CaptureLogSink> log_;
    engine::Log::SinkId logId_ = 0;
    fs::path dir_;
};

// The shipped catalog.

class ShippedCatalog : public CatalogTest {
  protected:
    void SetUp() override {
        // Runs first, so the sink already listens when the catalog is pointed at the shipped
        // files.
        CatalogTest::SetUp();
        GameCatalog::SetFolder(fs::path(BRIMVALE_SOURCE_DIR) / "data" / "catalog");
    }
};

TEST_F(ShippedCatalog, LoadsWithoutAComplaint) {
    EXPECT_EQ(GameCatalog::Cars().Cars.size(), 10u);
    EXPECT_FALSE(GameCatalog::CharacterSprites().CharacterSprites.empty());
    EXPECT_EQ(GameCatalog::Resources().BossPrefabCount(), 10);
    EXPECT_TRUE(GameCatalog::Gangs().Completa());
    // Checked after the four records have been read, so it covers whatever their loading logs. The
    // streamed message is evaluated only on failure, when the list has a front element.
    EXPECT_TRUE(log_->Records().empty()) << log_->Records().front().message;
}

TEST_F(ShippedCatalog, CarKIsTheCarOfStageGroupKMinusOne) {
    const CarListData& list = GameCatalog::Cars();
    for (int32_t id = 1; id <= 10; ++id) {
        SCOPED_TRACE("car " + std::to_string(id));
        // Ids start at 1 and slots at 0: car 3 sits in slot 2.
        const auto& car = list.Cars[static_cast<size_t>(id - 1)];
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->CarID, id);
        EXPECT_EQ(car->GenericData, GameCatalog::GenericCar());
        EXPECT_EQ(car->UnlockType, CarData::CarUnlockType::MainBoss);
        EXPECT_EQ(car->LevelToUnlock, id - 1);
        EXPECT_EQ(car->CurrencyType, CarData::CarCurrencyType::HardCurrency);
        EXPECT_FALSE(car->CarName.empty());
        EXPECT_EQ(car->SpecialPrefab, "Especiais/Especial-" + std::to_string(id));
        // Car 1 has no predecessor, and id - 2 would be a negative index. XpFactor may stay level
        // from one car to the next; the other four values must rise.
        if (id > 1) {
            const auto& weaker = list.Cars[static_cast<size_t>(id - 2)];
            EXPECT_GT(car->ScoreFactor, weaker->ScoreFactor);
            EXPECT_GE(car->XpFactor, weaker->XpFactor);
            EXPECT_GT(car->DamageFactor, weaker->DamageFactor);
            EXPECT_GT(car->Life, weaker->Life);
            EXPECT_GT(car->BuyPrice, weaker->BuyPrice);
        }
        // For id 3 this holds GetArmor(10) of car 1 against the Life of car 3.
        if (id > 2) {
            // Fully armoured, a car stays below the bare car two steps up.
            EXPECT_LT(list.Cars[static_cast<size_t>(id - 3)]->GetArmor(10), car->Life);
        }
        // Drone damage multiplies by the factor, so none may be 0.
        EXPECT_GE(car->ScoreFactor, 1);
        EXPECT_GE(car->XpFactor, 1);
        EXPECT_GE(car->DamageFactor, 1);
    }
}

// The records must pass the same limits as a remote override, at every level the garage prices.
TEST_F(ShippedCatalog, PricesStayWithinTheEconomysLimitsAndRiseWithTheLevel) {
    const float factor = GameCatalog::GenericCar()->UpgradePriceFactorPerLevel;
    EXPECT_GT(factor, 1.0f);
    EXPECT_LE(factor, Economy::MaxPriceFactor);
    // The price getters below need an economy. This one is built from nulls and an empty optional,
    // so no override is handed in and the prices tested are those of the records.
    Economy none(nullptr, std::nullopt, nullptr, nullptr);
    const auto inPrice = [](int32_t price) {
        return price >= Economy::MinPrice && price <= Economy::MaxPrice;
    };
    // A list may be left out, so an empty one passes; a list that is present needs at least
    // `minimum` entries. Its ceiling is MaxListPrice, not the MaxPrice that inPrice uses for
    // single prices.
    const auto listOk = [](const std::vector<int32_t>& list, int32_t minimum) {
        if (list.empty()) return true;
        if (list.size() < static_cast<size_t>(minimum)) return false;
        for (int32_t price : list) {
            if (price < Economy::MinPrice || price > Economy::MaxListPrice) return false;
        }
        return true;
    };
    for (const auto& car : GameCatalog::Cars().Cars) {
        SCOPED_TRACE("car " + std::to_string(car->CarID));
        EXPECT_TRUE(inPrice(car->BuyPrice));
        EXPECT_TRUE(inPrice(car->MainWeaponBasePrice));
        EXPECT_TRUE(inPrice(car->SideWeaponBasePrice));
        EXPECT_TRUE(inPrice(car->ArmorBasePrice));
        EXPECT_TRUE(listOk(car->MainWeaponValues, Economy::MinMainListCount));
        EXPECT_TRUE(listOk(car->SideWeaponValues, Economy::MinSideOrArmorListCount));
        EXPECT_TRUE(listOk(car->ArmorValues, Economy::MinSideOrArmorListCount));
        // Fatal, because the loop below asks for SpecialGemCostCount steps and should not run on a
        // list of another length.
        ASSERT_EQ(car->ScoreValues.size(), static_cast<size_t>(Economy::SpecialGemCostCount));
        for (int32_t step = 0; step < Economy::SpecialGemCostCount; ++step) {
            EXPECT_TRUE(inPrice(car->GetSpecialGemCost(step, none)));
            if (step > 0) {
                EXPECT_GT(car->GetSpecialGemCost(step, none), car->GetSpecialGemCost(step - 1, none));
            }
        }
        // The garage prices main levels 0-8 and side and armour levels 0-9.
        for (int32_t level = 1; level <= 9; ++level) {
            // Each turn compares a level with the one below it, so level 0 is covered from level
            // 1. Main weapon pairs end at 7 and 8, the other two go on to 8 and 9.
            if (level <= 8) {
                EXPECT_GT(car->GetMainWeaponPrice(level, none), car->GetMainWeaponPrice(level - 1, none));
            }
            EXPECT_GT(car->GetSideWeaponPrice(level, none), car->GetSideWeaponPrice(level - 1, none));
            EXPECT_GT(car->GetArmorPrice(level, none), car->GetArmorPrice(level - 1, none));
        }
        // The loop has checked that side prices rise, so level 9 is the dearest and its limit
        // holds for the levels below.
        EXPECT_LE(car->GetSideWeaponPrice(9, none), Economy::MaxListPrice);
    }
}

TEST_F(ShippedCatalog, WeaponDataCoversEveryLevelTheGarageShows) {
    const auto generic = GameCatalog::GenericCar();
    // Both sizes are fatal checks, since the loop below asks for damage up to level 10. The side
    // list needs one entry more because it also has a level 0.
    ASSERT_GE(generic->MainWeaponDamagePerLevel.size(), 10u);  // levels 1-10
    ASSERT_GE(generic->SideWeaponDamagePerLevel.size(), 11u);  // levels 0-10
    const CarData& car = *GameCatalog::Cars().GetLastCar();
    // Starts at 2 because main weapon damage begins at level 1, which leaves 1 and 2 as the first
    // pair.
    for (int32_t level = 2; level <= 10; ++level) {
        EXPECT_GT(car.GetMainWeaponDamage(level), car.GetMainWeaponDamage(level - 1));
        EXPECT_GT(car.GetSideWeaponDamage(level), car.GetSideWeaponDamage(level - 1));
    }
    // The damage getters must answer the whole range without logging anything.
    EXPECT_TRUE(log_->Records().empty());
}

TEST_F(ShippedCatalog, ResourceListsHaveAnEntryForEveryIndexTheGameAsksFor) {
    const ResourceLoader& r = GameCatalog::Resources();
    EXPECT_EQ(r._enemyTextureResources.size(), 11u);  // ten stage groups and the post-game
    EXPECT_EQ(r._gangLogosTextureResources.size(), 10u);
    EXPECT_EQ(r._bossAvatarTextureResources.size(), 30u);  // one per stage
    EXPECT_EQ(r._missionPictureTextureResources.size(), 17u);
    EXPECT_EQ(r._missionIconTextureResources.size(), 17u);
    EXPECT_EQ(r._bossPrefabResources.size(), 10u);
    // Of 30 stages, ten are multiples of 3 (3, 6, up to 30), which leaves 20 for these two lists.
    EXPECT_EQ(r._subBossPrefabResources.size(), 20u);  // stages that are not a multiple of 3
    EXPECT_EQ(r._subBossBridgePrefabResources.size(), 20u);
    EXPECT_FALSE(r._tutorialBoss9PrefabResource.empty());
    EXPECT_EQ(r.LoadLastEnemyTexture(), "Inimigos/Inimigo-Fim");
}

TEST_F(ShippedCatalog, EveryBossAndRivalHasOnePicture) {
    const CharacterSpriteData& sprites = GameCatalog::CharacterSprites();
    std::set<std::string> names;
    for (const CharacterSprite& s : sprites.CharacterSprites) {
        // insert reports false in `second` for a name already in the set, so a duplicate fails
        // here and is printed.
        EXPECT_TRUE(names.insert(s.SpriteName).second) << s.SpriteName;
        EXPECT_FALSE(s.Sprite.empty());
    }
    for (int i = 1; i <= 30; ++i)
        EXPECT_NE(sprites.GetCharacterSprite("chefe" + std::to_string(i)), nullptr);
    for (int i = 1; i <= 120; ++i)
        EXPECT_NE(sprites.GetCharacterSprite("rival" + std::to_string(i)), nullptr);
    EXPECT_EQ(sprites.GetCharacterSprite("Chefe1"), nullptr) << "names match exactly";
}

// Bad data.

TEST_F(CatalogTest, MissingFilesGiveTheRecordsDefaults) {
    // The folder stays empty, so the records read below have no file behind them.
    const fs::path folder = TempFolder();
    EXPECT_TRUE(GameCatalog::Cars().Cars.empty());
    EXPECT_EQ(GameCatalog::Cars().GetLastCar(), nullptr);
    EXPECT_EQ(GameCatalog::Cars().GetCarWithID(1), nullptr);
    // Index 0 is already past the end of an empty list, and the answer is an empty path.
    EXPECT_EQ(GameCatalog::Resources().LoadEnemyTexture(0), "");
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Info,
                               "CARLISTDATA: " + (folder / "cars.json").string() + " NAO EXISTE"));
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Info, "CARLISTDATA: Cars[Cars.Count - 1] NAO EXISTE"));
    // A missing file is reported at Info level only; warnings are for files that exist but cannot
    // be used, as the next test shows.
    EXPECT_EQ(log_->Count(engine::LogLevel::Warning), 0u);
}

TEST_F(CatalogTest, AFileThatDoesNotParseOrFitIsLoggedAndGivesDefaults) {
    TempFolder();
    // Three kinds of damage: JSON cut off in the middle, a text where a number belongs, and an
    // array where the record is an object.
    Write("cars.json", "{\"Cars\": [");
    Write("generic_car.json", R"({"UpgradePriceFactorPerLevel": "fast"})");
    Write("resource_lists.json", "[]");
    EXPECT_TRUE(GameCatalog::Cars().Cars.empty());
    // The expected value comes from a default-constructed record, so the test still holds when the
    // compiled default changes.
    EXPECT_EQ(GameCatalog::GenericCar()->UpgradePriceFactorPerLevel,
              GenericCarData{}.UpgradePriceFactorPerLevel);
    EXPECT_EQ(GameCatalog::Resources().BossPrefabCount(), 0);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "cars.json COM PROBLEMA"));
    EXPECT_TRUE(
        log_->Contains(engine::LogLevel::Warning, "GENERICCARDATA: " + (dir_ / "generic_car.json").string() +
                                                      " COM PROBLEMA member 'UpgradePriceFactorPerLevel'"));
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "RESOURCELOADER: "));
}

// The gang list is used by index on several screens: a short or broken list gives the compiled ten.
TEST_F(CatalogTest, AGangListWithoutTenNamesAndColoursGivesTheCompiledOne) {
    TempFolder();
    // In turn: two names and no colours, a number in place of the list, text that does not parse,
    // and ten names of which the first is blank.
    for (const char* texto : {R"({"nomes": ["A", "B"], "cores": []})", R"({"nomes": 3})", "[",
                              R"({"nomes": ["", "B", "C", "D", "E", "F", "G", "H", "I", "J"]})"}) {
        Write("gangs.json", texto);
        GameCatalog::SetFolder(dir_);
        // Without this, the warning logged for the previous text would satisfy the check below.
        log_->Clear();
        const auto& gangues = GameCatalog::Gangs();
        EXPECT_EQ(gangues.nomes, Gangues::Padrao().nomes) << texto;
        EXPECT_EQ(gangues.cores.size(), 10u);
        EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "gangs.json COM PROBLEMA")) << texto;
    }
    // Ten names occupy indices 0 to 9, so 10 is just past the end and -1 just before the start.
    // Both give a neutral answer instead of reading outside the list.
    EXPECT_EQ(GameCatalog::Gangs().Nome(10), "");
    EXPECT_EQ(GameCatalog::Gangs().Cor(-1), engine::Color::white);
}

TEST_F(CatalogTest, ACarThatDoesNotLoadLeavesAnEmptySlotThatLookUpsSkip) {
    TempFolder();
    // Slots 1, 2 and 3 fail: a text for Life, a null, and an UnlockType that is not accepted. Slot
    // 4 repeats id 1 with another Life, and slot 5 has to load normally after all of them.
    Write("cars.json", R"({"Cars": [
        {"CarID": 1, "Life": 300},
        {"CarID": 2, "Life": "strong"},
        null,
        {"CarID": 4, "UnlockType": "Rival"},
        {"CarID": 1, "Life": 999},
        {"CarID": 6, "UnlockType": "SubBoss", "LevelToUnlock": 7}
    ]})");
    const CarListData& list = GameCatalog::Cars();
    // Failed cars keep their slot as a null pointer, so the later ones do not move up: car 6 stays
    // in slot 5. Code that walks Cars has to expect nulls.
    ASSERT_EQ(list.Cars.size(), 6u);
    EXPECT_EQ(list.Cars[1], nullptr);
    EXPECT_EQ(list.Cars[2], nullptr);
    EXPECT_EQ(list.Cars[3], nullptr);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "CARLISTDATA: Cars[1] COM PROBLEMA member 'Life'"));
    EXPECT_TRUE(
        log_->Contains(engine::LogLevel::Warning, "CARLISTDATA: Cars[3] COM PROBLEMA member 'UnlockType'"));

    EXPECT_EQ(list.GetCarWithID(1)->Life, 300) << "the first car with the id";
    EXPECT_EQ(list.GetCarWithID(2), nullptr);
    std::shared_ptr<const CarData> car;
    EXPECT_TRUE(list.TryGetCarWithID(6, car));
    EXPECT_EQ(car->UnlockType, CarData::CarUnlockType::SubBoss);
    // `car` still holds car 6 from the call above, so the null check that follows proves that a
    // failed look-up clears the out parameter.
    EXPECT_FALSE(list.TryGetCarWithID(4, car));
    EXPECT_EQ(car, nullptr);
    EXPECT_EQ(list.GetLastCar()->CarID, 6);
    EXPECT_NE(list.GetCarWithID(1)->GenericData, nullptr) << "loaded cars share the weapon data";
}

}  // namespace
