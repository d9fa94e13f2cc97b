#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/run/DadosDasFases.h"

// Which of the 30 stages the player is on and the per-stage tuning of a run. Kept across scenes so that the
// menu and the run share one copy.
class ControleFases : public engine::Behaviour {
  public:
    static constexpr int32_t kFases = DadosDasFases::kFases;
    static constexpr int32_t kIndiceDaIntroducao = 27;  // its enemy factor also serves the intro run

    static engine::Ref<ControleFases> Instance;

    std::vector<uint32_t> metaVarsk;
    std::vector<int32_t> fatorVidaInimigo;
    int32_t faseAtual = 1;
    int32_t estagio = 0;
    uint32_t metaVarskAtual = 0;
    int32_t fatorVidaInimigoAtual = 0;
    uint32_t metaVarskFinal = 0;
    int32_t fatorVarskDoCarroAtual = 1;
    int32_t fatorXPDoCarroAtual = 1;
    int32_t fatorPoderTiroAtual = 1;
    bool fim = false;
    // The enemy cars' paint: its texture is the stage group's (the post-game's own in the post-game); each
    // traffic car takes it onto its own paint on its first frame.
    std::shared_ptr<engine::Material> material;
    std::string varskTextoDoMenu;  // what the menu's gang badge would show; the badge reads it once it exists

    ControleFases();
    void Awake() override;
    void OnDestroy() override;

    // Save "faseAtual" (from 1) minus 1, brought into 0-29; works without the object.
    static int32_t FaseAtual();
    std::string CurrentLevelName() const;
    std::string PreviousLevelName() const;
    // The analytics name of a stage index: the index, or "Tutorial" before the tutorial is done.
    std::string LevelName(int32_t indice) const;
    void SetaFase();
    // The paint texture of the current stage group, or the post-game's, onto `material`.
    void PintaInimigos();
    // Refreshes the goal from the list, as the menu does before a run (the badge exists there).
    void AtualizaMeta();

    // The goal label of the badge: "12M", "250K" or the number in full.
    static std::string FormataMeta(uint32_t meta);

  private:
    static int32_t IndiceSeguro(int32_t indice, const char* origem);
    static bool TutorialTerminado();
};
