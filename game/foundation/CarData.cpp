/*
 * Works out a car's prices and combat values and loads its templates. Each price getter has a
 * short form that uses the current economy and a full form that takes one; upgrades all meet in
 * GetUpgradePrice, which lets the economy adjust the record's figures before the level is applied.
 * Damage goes through BaseDamage for the table entry, then WithDamageFactor for the car's own
 * bonus. Missing data is logged through NotThere and replaced by a fallback, so callers get a
 * usable number, but template loading can return null.
 */
#include "game/foundation/CarData.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/text/NumberFormat.h"
#include "game/foundation/CarListData.h"

namespace {

using engine::NumberFormat;

// Clamps instead of wrapping: a damage of 3000000000 becomes 2147483647, not a negative number.
int32_t Saturate(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Only logs; each caller goes on with its own fallback.
void NotThere(const std::string& expression) {
    engine::Log::Info("CARDATA: " + expression + " NAO EXISTE");
}

}  // namespace

bool CarData::PlayerHasCar() const {
    return CarListData::PlayerHasCar(CarID);
}

int32_t CarData::GetMainWeaponPrice(int32_t level) const {
    return GetMainWeaponPrice(level, RemoteConfigEconomy::Current());
}

int32_t CarData::GetMainWeaponPrice(int32_t level, RemoteConfigEconomy& economy) const {
    return GetUpgradePrice(level, RemoteConfigEconomy::UpgradeType::Main, MainWeaponBasePrice,
                           MainWeaponValues, economy);
}

int32_t CarData::GetSideWeaponPrice(int32_t level) const {
    return GetSideWeaponPrice(level, RemoteConfigEconomy::Current());
}

int32_t CarData::GetSideWeaponPrice(int32_t level, RemoteConfigEconomy& economy) const {
    return GetUpgradePrice(level, RemoteConfigEconomy::UpgradeType::Side, SideWeaponBasePrice,
                           SideWeaponValues, economy);
}

int32_t CarData::GetArmorPrice(int32_t level) const {
    return GetArmorPrice(level, RemoteConfigEconomy::Current());
}

int32_t CarData::GetArmorPrice(int32_t level, RemoteConfigEconomy& economy) const {
    return GetUpgradePrice(level, RemoteConfigEconomy::UpgradeType::Armor, ArmorBasePrice, ArmorValues,
                           economy);
}

// The car's record supplies the arguments and the economy has the last word on base, list and
// factor. Without GenericData the factor handed to it is 1, which on its own would make the price
// stop growing with the level.
int32_t CarData::GetUpgradePrice(int32_t level, RemoteConfigEconomy::UpgradeType kind, int32_t basePrice,
                                 const std::vector<int32_t>& priceList, RemoteConfigEconomy& economy) const {
    const int32_t base = economy.GetUpgradeBasePrice(CarID, kind, basePrice);
    const std::vector<int32_t> list = economy.GetUpgradePriceList(CarID, kind, priceList);
    const float recordFactor = GenericData ? GenericData->UpgradePriceFactorPerLevel : 1.0f;
    if (!GenericData) NotThere("GenericData");
    const float factor = economy.GetUpgradePriceFactor(recordFactor);
    return GetUpgradePrice(level, base, list, factor);
}

// A list entry is returned exactly as it stands, indexed from level 0. Otherwise the price is
// basePrice times factor to the power of level, rounded to tens: base 250, factor 1.5, level 2
// gives 562.5, so 560.
int32_t CarData::GetUpgradePrice(int32_t level, int32_t basePrice, const std::vector<int32_t>& priceList,
                                 float factor) {
    if (!priceList.empty()) {
        if (level >= 0 && static_cast<size_t>(level) < priceList.size())
            return priceList[static_cast<size_t>(level)];
        // A level past the list (a save from a longer list) is priced by the rule for cars without one.
        NotThere("priceList[" + std::to_string(level) + "]");
    }
    // Level 0 returns the base as given, without the rounding to tens.
    if (level == 0) return basePrice;
    const auto growth = static_cast<float>(std::pow(static_cast<double>(factor), static_cast<double>(level)));
    return RoundToMultipleOf(growth * static_cast<float>(basePrice), 10.0f);
}

int32_t CarData::GetBuyPrice() const {
    return GetBuyPrice(RemoteConfigEconomy::Current());
}

int32_t CarData::GetBuyPrice(RemoteConfigEconomy& economy) const {
    return economy.GetBuyPrice(CarID, BuyPrice);
}

int32_t CarData::GetSpecialGemCost(int32_t step) const {
    return GetSpecialGemCost(step, RemoteConfigEconomy::Current());
}

int32_t CarData::GetSpecialGemCost(int32_t step, RemoteConfigEconomy& economy) const {
    return economy.GetSpecialGemCost(CarID, step, ScoreValues);
}

// The index is 64-bit so that the main weapon's level minus 1 cannot overflow. An empty or missing
// list gives 0; an index outside a filled list is logged and takes the nearest end, so -1 gives
// the first entry.
int32_t CarData::BaseDamage(const std::vector<int32_t>* list, int64_t index, const char* listName) const {
    if (!list || list->empty()) {
        NotThere(std::string(listName) + "[" + std::to_string(index) + "]");
        return 0;
    }
    if (index >= 0 && static_cast<size_t>(index) < list->size()) return (*list)[static_cast<size_t>(index)];
    // A level beyond the data (a save from another version) fights with the nearest level there is.
    NotThere(std::string(listName) + "[" + std::to_string(index) + "]");
    return index < 0 ? list->front() : list->back();
}

// DamageFactor is a percentage added to the base, rounded to a whole number before the final times
// 10. Base 12 with factor 20 adds 2.4, rounded to 2, and gives 140. The products are 64-bit, and
// only the result is clamped.
int32_t CarData::WithDamageFactor(int32_t baseDamage) const {
    const float extra = static_cast<float>(static_cast<int64_t>(baseDamage) * DamageFactor) / 100.0f;
    const int64_t damage = static_cast<int64_t>(baseDamage) + NumberFormat::RoundHalfEvenToInt(extra);
    return Saturate(damage * 10);
}

int32_t CarData::GetMainWeaponDamage(int32_t level) const {
    // Level 1 is the first entry.
    return WithDamageFactor(BaseDamage(GenericData ? &GenericData->MainWeaponDamagePerLevel : nullptr,
                                       static_cast<int64_t>(level) - 1,
                                       "GenericData.MainWeaponDamagePerLevel"));
}

// Unlike the main weapon, the level is the index itself: level 0 is the first entry here, while
// there level 1 is.
int32_t CarData::GetSideWeaponDamage(int32_t level) const {
    return WithDamageFactor(BaseDamage(GenericData ? &GenericData->SideWeaponDamagePerLevel : nullptr, level,
                                       "GenericData.SideWeaponDamagePerLevel"));
}

// Each level adds 2 percent of Life, without compounding: Life 150 at level 10 gives 150 + 30 =
// 180. The product is widened first so that a large level cannot overflow it.
int32_t CarData::GetArmor(int32_t level) const {
    const float armor =
        static_cast<float>(Life) + static_cast<float>(static_cast<int64_t>(level) * Life) * 0.02f;
    return NumberFormat::RoundHalfEvenToInt(armor);
}

int32_t CarData::RoundToMultipleOf(float number, float multiple) {
    const double steps = NumberFormat::RoundHalfEven(static_cast<double>(number / multiple));
    const double unit = NumberFormat::RoundHalfEven(static_cast<double>(multiple));
    return NumberFormat::RoundHalfEvenToInt(steps * unit);
}

// Returns null after logging when the path has no template, so callers must check before using the
// car.
engine::GameObject* CarData::Instantiate(const std::string& path, engine::Transform* parent) const {
    const engine::Template* prefab = engine::Resources::Load(path);
    if (!prefab) {
        NotThere("Resources.Load(\"" + path + "\")");
        return nullptr;
    }
    return &prefab->Instantiate(parent, true);
}

engine::GameObject* CarData::InstantiateGameplayCar(engine::Transform* parent) const {
    return Instantiate("Carros/Carro-" + std::to_string(CarID), parent);
}

// The shop model has its own template beside the gameplay one: CarID 3 loads Carros/Carro-3-Loja
// here and Carros/Carro-3 there.
engine::GameObject* CarData::InstantiatePreviewCar(engine::Transform* parent) const {
    return Instantiate("Carros/Carro-" + std::to_string(CarID) + "-Loja", parent);
}

// Gives the template, not an instance. An empty path is never passed to Load; it is logged and
// yields null like a failed load.
const engine::Template* CarData::LoadSpecialPrefab() const {
    const engine::Template* prefab = SpecialPrefab.empty() ? nullptr : engine::Resources::Load(SpecialPrefab);
    if (!prefab) NotThere("Resources.Load(\"" + SpecialPrefab + "\")");
    return prefab;
}
