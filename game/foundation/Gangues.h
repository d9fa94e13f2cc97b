#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/math/Color.h"
#include "engine/storage/JsonMapping.h"

// The ten gangs of the road, one for each group of three stages: their names and colours, one list for every
// screen that shows a gang (stage clear, garage, boss map, the home badge). Gang g holds stages 3g + 1 to
// 3g + 3.
class Gangues {
  public:
    static constexpr int32_t kGangues = 10;

    std::vector<std::string> nomes;
    std::vector<engine::Color> cores;

    // The name and colour of a gang; outside 0-9 (or a short list) "" and white.
    std::string Nome(int32_t gangue) const;
    engine::Color Cor(int32_t gangue) const;

    // The compiled list, what a missing or broken file gives.
    static Gangues Padrao();
    // Ten names (none empty) and ten colours.
    bool Completa(std::string* porque = nullptr) const;

    static constexpr auto JsonFields() {
        return std::tuple{BRIMVALE_JSON_FIELD(Gangues, nomes), BRIMVALE_JSON_FIELD(Gangues, cores)};
    }
};
