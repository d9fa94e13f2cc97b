#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// The three drawn achievement slots, kept across scenes. This holds what the run calls; the achievements'
// issue completes it (drawing, icons, the menu screens).
class ControlaAchievsGUI : public engine::Behaviour {
  public:
    static engine::Ref<ControlaAchievsGUI> Instance;

    std::vector<int32_t> achievsSorteados;
    std::vector<int32_t> achievsRecolhidos;
    std::vector<int32_t> totalAchievs;
    std::vector<std::string> iconesAchievs;  // icon sprite by id - 1
    // The prize of a completed slot: gold (already scaled by the stage), gems, fuel.
    int32_t qtdOuroPorFase = 0;
    int32_t qtdGema = 0;
    int32_t qtdGasol = 0;
    bool cumprido1 = false;
    bool cumprido2 = false;
    bool cumprido3 = false;

    void Awake() override;
    void OnDestroy() override;

    void ContaAchiev(int32_t index, int32_t valor);
    void ResetaAchiev(int32_t index);
    void SalvaAchievs();

    // The target of the achievement drawn for a slot, 0 when the slot or its number is out of the lists.
    int32_t AlvoDoSlot(int32_t index) const;
};
