#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// The stage tuning an editor would hold: goals, enemy strength and the run's score factor
// (data/stages/stages.json; reasoning in data/stages/README.md). Compiled defaults equal the shipped file.
struct DadosDasFases {
    static constexpr int kFases = 30;

    std::vector<uint32_t> metaVarsk;
    std::vector<int32_t> fatorVidaInimigo;
    uint32_t metaVarskFinal = 2000000000u;
    float fatorVarsk = 1.0f;

    static DadosDasFases Padrao();
    // A missing or malformed file (or list of the wrong length) falls back to the defaults, logged.
    static DadosDasFases Carrega(const std::filesystem::path& arquivo);
    static std::filesystem::path ArquivoPadrao();
};
