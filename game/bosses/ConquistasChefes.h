#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/storage/JsonMapping.h"

// The games-service achievements of the ten bosses, one each, unlocked when that boss dies in a stage run.
// The identifiers belong to the games-service deployment, so they live in the settings record
// "ConquistasChefes" (data/settings/ConquistasChefes.json): {"chefes": ["<boss 1 id>", ..., "<boss 10 id>"]}.
struct ConquistasChefes {
    static constexpr const char* kName = "ConquistasChefes";
    static constexpr int32_t kChefes = 10;

    std::vector<std::string> chefes;

    static constexpr auto JsonFields() {
        return std::tuple{engine::JsonField{"chefes", &ConquistasChefes::chefes}};
    }

    // The identifier of boss 0-9; nullopt (logged) for a boss outside the record or an empty identifier.
    std::optional<std::string> Identificador(int32_t chefe) const;
    // Reports boss `chefe`'s achievement with progress 100 through the games service; the answer is ignored.
    static void Reporta(int32_t chefe);
};
