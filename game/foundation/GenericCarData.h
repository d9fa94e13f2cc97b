#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/storage/JsonMapping.h"

// The weapon data that every car shares.
struct GenericCarData {
    // Base damage of the main weapon by level; level 1 is entry 0.
    std::vector<int32_t> MainWeaponDamagePerLevel;
    // Base damage of the side weapon by level; level 0 is entry 0.
    std::vector<int32_t> SideWeaponDamagePerLevel;
    // Growth of upgrade prices per level, for cars without price lists.
    float UpgradePriceFactorPerLevel = 1.0f;

    static constexpr auto JsonFields() {
        return std::tuple{BRIMVALE_JSON_FIELD(GenericCarData, MainWeaponDamagePerLevel),
                          BRIMVALE_JSON_FIELD(GenericCarData, SideWeaponDamagePerLevel),
                          BRIMVALE_JSON_FIELD(GenericCarData, UpgradePriceFactorPerLevel)};
    }
};
