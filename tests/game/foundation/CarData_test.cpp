/*
 * Checks the arithmetic a car record uses for prices, damage and armor, and the loading of its
 * models by id. Prices come from a list when it holds the level and otherwise from a base price
 * multiplied by a factor per level, with remote texts able to replace either source. Damage comes
 * from per-level tables shared through GenericData. MakeCar supplies one record with easily
 * told-apart numbers and EconomyOf supplies the remote answers, so each expected value can be
 * worked out by hand from those two.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/foundation/CarData.h"

namespace {

using Kind = RemoteConfigEconomy::UpgradeType;

// An economy answering from a fixed map of remote texts.
RemoteConfigEconomy EconomyOf(std::map<std::string, std::string, std::less<>> texts) {
    // The map moves into the lookup callback, so the economy owns its texts and can outlive the
    // caller's arguments.
    return RemoteConfigEconomy(
        [texts = std::move(texts)](std::string_view key) -> std::optional<std::string> {
            // The map's std::less<> comparator is what lets find take a string_view without first
            // building a std::string.
            const auto it = texts.find(key);
            return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
        },
        std::nullopt, nullptr, nullptr);
}

// The three base prices differ, so a getter that reads the wrong one gives a visibly wrong result.
CarData MakeCar() {
    auto generic = std::make_shared<GenericCarData>();
    generic->MainWeaponDamagePerLevel = {12, 14, 16};
    // The leading 0 stands for a side weapon not yet bought: this table is indexed by the level
    // itself, the main weapon's by level minus one.
    generic->SideWeaponDamagePerLevel = {0, 5, 7};
    generic->UpgradePriceFactorPerLevel = 1.5f;
    CarData car;
    car.GenericData = generic;
    car.CarID = 7;
    car.MainWeaponBasePrice = 100;
    car.SideWeaponBasePrice = 200;
    car.ArmorBasePrice = 300;
    // These also act as the armor price list, which is why armor at level 0 costs 5 and not the
    // base of 300.
    car.ArmorValues = {5, 10, 15, 20, 25, 30, 35, 40, 45, 50};
    car.BuyPrice = 900;
    car.ScoreValues = {10, 20, 40};
    car.Life = 500;
    car.DamageFactor = 25;
    return car;
}

struct PriceCase {
    int32_t level;
    int32_t price;
};

class UpgradePriceRule : public testing::TestWithParam<PriceCase> {};

// Base 100, factor 1.5, no list: level 0 is the base price, then 1.5^level x 100 to a multiple of 10.
TEST_P(UpgradePriceRule, GrowsByTheFactorToAMultipleOfTen) {
    // For level 3, 1.5^3 x 100 = 337.5, which is 33.75 tens; that rounds to 34 tens, giving 340.
    EXPECT_EQ(CarData::GetUpgradePrice(GetParam().level, 100, {}, 1.5f), GetParam().price);
}

INSTANTIATE_TEST_SUITE_P(Levels, UpgradePriceRule,
                         testing::Values(PriceCase{0, 100}, PriceCase{1, 150},
                                         PriceCase{2, 220},     // 225: tie to 22
                                         PriceCase{3, 340},     // 337.5
                                         PriceCase{9, 3840}));  // 3844.3

TEST(CarDataPrices, AListPricesEveryLevelItHolds) {
    const std::vector<int32_t> list{50, 80, 120, 180, 260, 370, 520, 720, 1000};
    // The list wins even at level 0, where the base price of 100 would otherwise apply.
    EXPECT_EQ(CarData::GetUpgradePrice(0, 100, list, 1.5f), 50);
    EXPECT_EQ(CarData::GetUpgradePrice(1, 100, list, 1.5f), 80);
    EXPECT_EQ(CarData::GetUpgradePrice(8, 100, list, 1.5f), 1000);
}

TEST(CarDataPrices, ALevelPastTheListIsLoggedAndPricedByTheFactor) {
    auto log = std::make_shared<engine::CaptureLogSink>();
    engine::ScopedLogSink scoped(log);
    const std::vector<int32_t> list{50, 80, 120, 180, 260, 370, 520, 720, 1000};
    // The list has nine entries, so index 9 is one past its end and the price falls back to 1.5^9
    // x 100 = 3844.3, rounded to 3840.
    EXPECT_EQ(CarData::GetUpgradePrice(9, 100, list, 1.5f), 3840);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "CARDATA: priceList[9] NAO EXISTE"));
    EXPECT_EQ(CarData::GetUpgradePrice(-1, 100, list, 1.5f), 70);  // 66.7, no index read
}

TEST(CarDataPrices, RoundToMultipleOfSendsTiesToEven) {
    EXPECT_EQ(CarData::RoundToMultipleOf(337.5f, 10.0f), 340);
    // 325 is 32.5 tens and goes down to 32, while 335 is 33.5 tens and goes up to 34; rounding
    // half up would give 330 for the first.
    EXPECT_EQ(CarData::RoundToMultipleOf(325.0f, 10.0f), 320);
    EXPECT_EQ(CarData::RoundToMultipleOf(335.0f, 10.0f), 340);
    EXPECT_EQ(CarData::RoundToMultipleOf(10.0f, 2.5f), 8);  // 4 steps of round(2.5) = 2
    // The result does not fit in 32 bits, so it saturates instead of wrapping or relying on an
    // undefined conversion.
    EXPECT_EQ(CarData::RoundToMultipleOf(3e12f, 10.0f), INT32_MAX);
}

TEST(CarDataPrices, EachKindUsesItsOwnBasePriceAndList) {
    const CarData car = MakeCar();
    RemoteConfigEconomy none = EconomyOf({});
    EXPECT_EQ(car.GetMainWeaponPrice(0, none), 100);
    EXPECT_EQ(car.GetMainWeaponPrice(3, none), 340);
    // The side weapon has no list here, so level 1 is 200 x 1.5 = 300.
    EXPECT_EQ(car.GetSideWeaponPrice(1, none), 300);
    EXPECT_EQ(car.GetArmorPrice(0, none), 5);
    EXPECT_EQ(car.GetArmorPrice(9, none), 50);
    EXPECT_EQ(car.GetBuyPrice(none), 900);
    EXPECT_EQ(car.GetSpecialGemCost(2, none), 40);
}

TEST(CarDataPrices, RemoteOverridesApplyOnTopOfTheRecord) {
    const CarData car = MakeCar();
    RemoteConfigEconomy economy = EconomyOf({
        {RemoteConfigEconomy::UpgradePriceFactorPerLevelKey, "2"},
        {RemoteConfigEconomy::CarUpgradeBasePricesKey, R"({"7": {"main": 50}})"},
        // An empty remote list sends a car whose record has one back to the base price and the factor.
        {RemoteConfigEconomy::CarUpgradePriceOverrideListsKey, R"({"7": {"armor": []}})"},
        {RemoteConfigEconomy::CarBuyPricesKey, R"({"7": 5000})"},
        {RemoteConfigEconomy::CarSpecialGemCostsKey, R"({"7": [1, 2, 3]})"},
    });
    // With the remote base of 50 and factor of 2, level 0 costs 50 and level 2 costs 50 x 2^2 =
    // 200.
    EXPECT_EQ(car.GetMainWeaponPrice(0, economy), 50);
    EXPECT_EQ(car.GetMainWeaponPrice(2, economy), 200);
    // Only the main base was replaced, so the side weapon keeps its own 200 and takes just the new
    // factor: 200 x 2 = 400.
    EXPECT_EQ(car.GetSideWeaponPrice(1, economy), 400);
    EXPECT_EQ(car.GetArmorPrice(0, economy), 300);
    EXPECT_EQ(car.GetArmorPrice(1, economy), 600);
    EXPECT_EQ(car.GetBuyPrice(economy), 5000);
    EXPECT_EQ(car.GetSpecialGemCost(1, economy), 2);
}

TEST(CarDataDamage, AddsTheDamageFactorAndCountsLevelsAsThePartsDo) {
    CarData car = MakeCar();
    // Main weapon level 1 reads entry 0. The factor is a percentage of the entry: 25% of 12 is 3.
    EXPECT_EQ(car.GetMainWeaponDamage(1), 150);  // 12 + round(3.0), times 10
    EXPECT_EQ(car.GetMainWeaponDamage(2), 180);  // 14 + round(3.5) = 18
    // Level 0 is a valid side weapon level and yields no damage, since a percentage of 0 adds
    // nothing.
    EXPECT_EQ(car.GetSideWeaponDamage(0), 0);
    EXPECT_EQ(car.GetSideWeaponDamage(1), 60);  // 5 + round(1.25)
    EXPECT_EQ(car.GetSideWeaponDamage(2), 90);  // 7 + round(1.75)
    car.DamageFactor = 50;
    EXPECT_EQ(car.GetSideWeaponDamage(1), 70);  // 5 + round(2.5) = 7: tie to even
}

TEST(CarDataDamage, ALevelOutsideTheWeaponDataIsLoggedAndClamped) {
    auto log = std::make_shared<engine::CaptureLogSink>();
    engine::ScopedLogSink scoped(log);
    CarData car = MakeCar();
    // Level 10 means index 9, clamped to entry 2: 16 + round(4.0) = 20, times 10.
    EXPECT_EQ(car.GetMainWeaponDamage(10), 200);  // the last entry, 16
    // The lowest int must still clamp to the first entry, although subtracting 1 from it would
    // overflow.
    EXPECT_EQ(car.GetMainWeaponDamage(INT32_MIN), 150);
    EXPECT_EQ(car.GetSideWeaponDamage(-1), 0);
    EXPECT_TRUE(
        log->Contains(engine::LogLevel::Info, "CARDATA: GenericData.MainWeaponDamagePerLevel[9] NAO EXISTE"));
    // Without the shared tables damage is 0, while prices remain available from the record's own
    // base.
    car.GenericData = nullptr;
    EXPECT_EQ(car.GetSideWeaponDamage(1), 0);
    RemoteConfigEconomy none = EconomyOf({});
    EXPECT_EQ(car.GetMainWeaponPrice(1, none), 100);  // factor 1 without the data
}

TEST(CarDataArmor, GrowsTwoPercentOfLifePerLevel) {
    CarData car = MakeCar();
    EXPECT_EQ(car.GetArmor(0), 500);
    // Ten levels at 2% add 20% of 500, which is 100.
    EXPECT_EQ(car.GetArmor(10), 600);
    car.Life = 333;
    EXPECT_EQ(car.GetArmor(3), 353);  // 352.98
}

class CarDataTemplates : public EngineTest {};

// The shop model uses the same path as the driving one with a suffix, so both are registered under
// id 7 with different names to show which was loaded.
TEST_F(CarDataTemplates, CarModelsAreLoadedByTheCarsId) {
    engine::Resources::Register("Carros/Carro-7", [](engine::GameObject& root) { root.setName("run car"); });
    engine::Resources::Register("Carros/Carro-7-Loja",
                                [](engine::GameObject& root) { root.setName("menu car"); });
    const CarData car = MakeCar();
    engine::GameObject& parent = engine::GameObject::Create("garage");

    engine::GameObject* run = car.InstantiateGameplayCar(&parent.transform());
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->name(), "run car");
    EXPECT_EQ(run->transform().parent(), &parent.transform());
    engine::GameObject* menu = car.InstantiatePreviewCar(nullptr);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->name(), "menu car");

    // An id no scene registers a model for, whatever other tests of this executable registered.
    CarData other = car;
    other.CarID = 9999;
    // A model that cannot be found gives a null pointer and a log line, so callers have to check
    // the result.
    EXPECT_EQ(other.InstantiateGameplayCar(nullptr), nullptr);
    EXPECT_TRUE(
        log_->Contains(engine::LogLevel::Info, "CARDATA: Resources.Load(\"Carros/Carro-9999\") NAO EXISTE"));
}

}  // namespace
