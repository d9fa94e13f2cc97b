#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/math/Color.h"
#include "engine/storage/JsonMapping.h"
#include "game/foundation/GenericCarData.h"
#include "game/foundation/RemoteConfigEconomy.h"

namespace engine {
class GameObject;
class Template;
class Transform;
}  // namespace engine

// One car of the garage: its unlock rule, prices, per-level price lists and run factors. Prices go through
// the remote economy overrides; damage and armour come from the shared weapon data. The records come from the
// game data (see GameCatalog) and are not changed after loading.
class CarData {
  public:
    enum class CarUnlockType : int32_t {
        MainBoss = 0,  // LevelToUnlock counts boss stages (the stage group)
        SubBoss = 1,   // LevelToUnlock is a stage index
    };
    enum class CarCurrencyType : int32_t {
        HardCurrency = 0,  // bought with gems
    };

    std::shared_ptr<const GenericCarData> GenericData;
    int32_t CarID = 0;
    std::string CarName;
    engine::Color DefaultColor;
    bool CanChangeColor = true;
    CarUnlockType UnlockType = CarUnlockType::MainBoss;
    int32_t LevelToUnlock = 0;
    CarCurrencyType CurrencyType = CarCurrencyType::HardCurrency;
    int32_t BuyPrice = 0;
    int32_t MainWeaponBasePrice = 0;
    int32_t SideWeaponBasePrice = 0;
    int32_t ArmorBasePrice = 0;
    // Price of each upgrade level; empty: the base price and the factor apply.
    std::vector<int32_t> MainWeaponValues;
    std::vector<int32_t> SideWeaponValues;
    std::vector<int32_t> ArmorValues;
    // Gem costs of the three steps of the special weapon.
    std::vector<int32_t> ScoreValues;
    int32_t Life = 0;
    int32_t ScoreFactor = 1;
    int32_t XpFactor = 1;
    int32_t DamageFactor = 1;   // extra weapon damage in percent; also the run's fire-power factor
    std::string SpecialPrefab;  // template path of the special weapon

    // The save key "histCarro" + CarID exists.
    bool PlayerHasCar() const;

    // Price of the upgrade from `level`, through the shared economy or the given one.
    int32_t GetMainWeaponPrice(int32_t level) const;
    int32_t GetMainWeaponPrice(int32_t level, RemoteConfigEconomy& economy) const;
    int32_t GetSideWeaponPrice(int32_t level) const;
    int32_t GetSideWeaponPrice(int32_t level, RemoteConfigEconomy& economy) const;
    int32_t GetArmorPrice(int32_t level) const;
    int32_t GetArmorPrice(int32_t level, RemoteConfigEconomy& economy) const;
    int32_t GetUpgradePrice(int32_t level, RemoteConfigEconomy::UpgradeType kind, int32_t basePrice,
                            const std::vector<int32_t>& priceList, RemoteConfigEconomy& economy) const;
    // The list's entry at the level when the list has entries, else the base price at level 0 and
    // factor^level x base price, to a multiple of 10, above it.
    static int32_t GetUpgradePrice(int32_t level, int32_t basePrice, const std::vector<int32_t>& priceList,
                                   float factor);

    int32_t GetBuyPrice() const;
    int32_t GetBuyPrice(RemoteConfigEconomy& economy) const;
    int32_t GetSpecialGemCost(int32_t step) const;
    int32_t GetSpecialGemCost(int32_t step, RemoteConfigEconomy& economy) const;

    // (d + round(d x DamageFactor / 100)) x 10 with d the base damage of the level.
    int32_t GetMainWeaponDamage(int32_t level) const;
    int32_t GetSideWeaponDamage(int32_t level) const;
    // round(Life + level x Life x 0.02).
    int32_t GetArmor(int32_t level) const;
    // round(number / multiple) x round(multiple), ties to even.
    static int32_t RoundToMultipleOf(float number, float multiple);

    // "Carros/Carro-" + CarID under the parent; the run car and its rig. nullptr (logged) without the
    // template.
    engine::GameObject* InstantiateGameplayCar(engine::Transform* parent) const;
    // "Carros/Carro-" + CarID + "-Loja": the menu's model.
    engine::GameObject* InstantiatePreviewCar(engine::Transform* parent) const;
    const engine::Template* LoadSpecialPrefab() const;

    static constexpr auto JsonFields() {
        return std::tuple{BRIMVALE_JSON_FIELD(CarData, CarID),
                          BRIMVALE_JSON_FIELD(CarData, CarName),
                          BRIMVALE_JSON_FIELD(CarData, DefaultColor),
                          BRIMVALE_JSON_FIELD(CarData, CanChangeColor),
                          BRIMVALE_JSON_FIELD(CarData, UnlockType),
                          BRIMVALE_JSON_FIELD(CarData, LevelToUnlock),
                          BRIMVALE_JSON_FIELD(CarData, CurrencyType),
                          BRIMVALE_JSON_FIELD(CarData, BuyPrice),
                          BRIMVALE_JSON_FIELD(CarData, MainWeaponBasePrice),
                          BRIMVALE_JSON_FIELD(CarData, SideWeaponBasePrice),
                          BRIMVALE_JSON_FIELD(CarData, ArmorBasePrice),
                          BRIMVALE_JSON_FIELD(CarData, MainWeaponValues),
                          BRIMVALE_JSON_FIELD(CarData, SideWeaponValues),
                          BRIMVALE_JSON_FIELD(CarData, ArmorValues),
                          BRIMVALE_JSON_FIELD(CarData, ScoreValues),
                          BRIMVALE_JSON_FIELD(CarData, Life),
                          BRIMVALE_JSON_FIELD(CarData, ScoreFactor),
                          BRIMVALE_JSON_FIELD(CarData, XpFactor),
                          BRIMVALE_JSON_FIELD(CarData, DamageFactor),
                          BRIMVALE_JSON_FIELD(CarData, SpecialPrefab)};
    }

  private:
    // The shared weapon data's entry for a level, clamped into the list (logged when it had to be).
    int32_t BaseDamage(const std::vector<int32_t>* list, int64_t index, const char* listName) const;
    int32_t WithDamageFactor(int32_t baseDamage) const;
    engine::GameObject* Instantiate(const std::string& path, engine::Transform* parent) const;
};

// The two enumerations are written by name in the game data ("MainBoss", "HardCurrency").
namespace engine::json_detail {

template <>
struct Codec<CarData::CarUnlockType> {
    static void Read(const Json& j, CarData::CarUnlockType& out);
    static Json Write(CarData::CarUnlockType v);
};

template <>
struct Codec<CarData::CarCurrencyType> {
    static void Read(const Json& j, CarData::CarCurrencyType& out);
    static Json Write(CarData::CarCurrencyType v);
};

}  // namespace engine::json_detail
