/*
 * Keeps the player's stage index and the goal, enemy factor and enemy paint that follow from it.
 * The constructor loads the per-stage lists, and Awake keeps one instance across scenes. SetaFase
 * reads the save again, then updates the factor and the paint but not the goal. AtualizaMeta
 * copies the goal for whatever faseAtual holds, so it has to run after the index is refreshed.
 */
#include "game/run/ControleFases.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/foundation/GameCatalog.h"
#include "game/foundation/SaveGame.h"
#include "game/run/TutorialGP.h"

engine::Ref<ControleFases> ControleFases::Instance;

ControleFases::ControleFases() {
    auto dados = DadosDasFases::Carrega(DadosDasFases::ArquivoPadrao());
    metaVarsk = std::move(dados.metaVarsk);
    fatorVidaInimigo = std::move(dados.fatorVidaInimigo);
    metaVarskFinal = dados.metaVarskFinal;
    material = std::make_shared<engine::Material>("Inimigos-Pintura", "Inimigo");
}

// Brings a bad index to the nearest end with a warning, so the result can index the per-stage
// lists: -1 becomes 0 and 30 becomes 29.
int32_t ControleFases::IndiceSeguro(int32_t indice, const char* origem) {
    if (indice >= 0 && indice < kFases) return indice;
    engine::Log::Warning(std::string("CONTROLEFASES: ") + origem + " " + std::to_string(indice) +
                         " COM PROBLEMA");
    return indice < 0 ? 0 : kFases - 1;
}

int32_t ControleFases::FaseAtual() {
    int32_t salvo = SaveGame::Instance().Load<int32_t>("faseAtual", 1);
    return IndiceSeguro(salvo - 1, "faseAtual");
}

void ControleFases::Awake() {
    // A second copy destroys itself before it touches Instance or the save.
    if (Instance && Instance.get() != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    faseAtual = FaseAtual();
    fatorVidaInimigoAtual = fatorVidaInimigo[static_cast<size_t>(faseAtual)];
    // Three stages share a group, so index 7 gives group 2.
    estagio = faseAtual / 3;
}

void ControleFases::OnDestroy() {
    // The test keeps a destroyed duplicate from clearing the surviving instance.
    if (Instance.get() == this) Instance.reset();
}

bool ControleFases::TutorialTerminado() {
    // The menu's mirror is gone in the run scene; the run's mirror, else the save, answers.
    if (auto* t = TutorialGP::Instance.get()) return t->tutorial >= 50;
    return SaveGame::Instance().Load<int32_t>("tutorial", 0) >= 50;
}

std::string ControleFases::LevelName(int32_t indice) const {
    return TutorialTerminado() ? std::to_string(indice) : "Tutorial";
}

std::string ControleFases::CurrentLevelName() const {
    return LevelName(faseAtual);
}

std::string ControleFases::PreviousLevelName() const {
    return LevelName(faseAtual - 1);
}

// Division cuts and does not round: 12,900,000 gives "12M", 9,999,999 gives "9999K" and 99,999 is
// shown in full.
std::string ControleFases::FormataMeta(uint32_t meta) {
    if (meta >= 10000000u) return std::to_string(meta / 1000000u) + "M";
    if (meta >= 100000u) return std::to_string(meta / 1000u) + "K";
    return std::to_string(meta);
}

void ControleFases::AtualizaMeta() {
    metaVarskAtual = metaVarsk[static_cast<size_t>(faseAtual)];
    varskTextoDoMenu = FormataMeta(metaVarskAtual);
}

void ControleFases::SetaFase() {
    auto& save = SaveGame::Instance();
    fim = save.Load<bool>("fim", false);
    faseAtual = FaseAtual();
    // The goal is refreshed only from the menu (where the gang badge lives), so a stage clear keeps the goal
    // of the stage just played. The badge's class is the menu's; AtualizaMeta is its call point.
    int32_t indiceInimigo = save.Load<int32_t>("tutorial", 0) <= 0 ? kIndiceDaIntroducao : faseAtual;
    // In the intro run only the enemy factor comes from the fixed index; the paint group still
    // follows faseAtual.
    fatorVidaInimigoAtual = fatorVidaInimigo[static_cast<size_t>(indiceInimigo)];
    estagio = faseAtual / 3;
    PintaInimigos();
}

void ControleFases::PintaInimigos() {
    const auto& recursos = GameCatalog::Resources();
    material->setMainTexture(fim ? recursos.LoadLastEnemyTexture() : recursos.LoadEnemyTexture(estagio));
}
