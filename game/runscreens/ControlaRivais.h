#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// The roster of the thirty stages: four rivals and one boss each. Rival i (0-3) of stage index s sits at 4s +
// i of the rival lists, the boss at s of the boss lists. The lists come from data/run/roster.json when the
// object wakes with empty lists; a file that is missing, broken or short is logged and the compiled roster
// plays. Kept across scenes: the first copy is the instance, a later one removes its own object.
class ControlaRivais : public engine::Behaviour {
  public:
    static constexpr int32_t kFases = 30;
    static constexpr int32_t kRivaisPorFase = 4;
    static constexpr int32_t kRivais = kFases * kRivaisPorFase;
    static constexpr const char* kArquivo = "roster.json";

    static engine::Ref<ControlaRivais> Instance;

    std::vector<std::string> rivais;       // picture (sprite name), by 4s + i
    std::vector<std::string> rivaisNomes;  // name, by 4s + i
    std::vector<int32_t> premioRivais;     // prize in gold, by 4s + i
    std::vector<int32_t> varskRivais;      // percent of the stage goal where the rival stands, by 4s + i
    std::vector<std::string> chefes;       // boss picture (sprite name), by s
    std::vector<std::string> chefesNomes;  // boss name, by s
    std::vector<int32_t> premioChefes;     // boss prize in gems, by s

    void Awake() override;
    void OnDestroy() override;

    // Fills the lists from the roster file (or the compiled roster when it cannot be used).
    void Carrega();

    struct Roster {
        std::vector<std::string> rivais, rivaisNomes;
        std::vector<int32_t> premioRivais, varskRivais;
        std::vector<std::string> chefes, chefesNomes;
        std::vector<int32_t> premioChefes;
    };
    // The roster of a file: every list complete and every value in range, else the compiled roster (logged
    // "CONTROLARIVAIS: <file> NAO EXISTE" or "... COM PROBLEMA <why>").
    static Roster LeRoster(const std::filesystem::path& arquivo);
    static Roster Padrao();
    // The folder of the run's data (default: "run" beside the settings folder).
    static void SetFolder(std::filesystem::path pasta);
    static std::filesystem::path Folder();

    // The fourth rival of every gang's boss stage (stages 3, 6 ... 30) pays drone cells, not gold: its prize
    // in premioRivais is a count of cells, sized to the 50-cell drone chest (data/run/README.md).
    static bool PremioEmDroneCells(int32_t indice);
    static int32_t DroneCellsDaFase(int32_t fase);

    // Guarded look-ups: an index outside the list gives "" or 0.
    std::string Rival(int32_t indice) const;
    std::string NomeRival(int32_t indice) const;
    std::string Chefe(int32_t fase) const;
    std::string NomeChefe(int32_t fase) const;

    // The roster of a run scene opened without one (tests, --scene): a kept object of its own.
    static ControlaRivais& Garante();
};
