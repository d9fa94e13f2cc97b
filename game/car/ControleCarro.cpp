/*
 * Fits the player's car model to the run. Awake publishes the instance and takes the life from the
 * car's record; Start then picks the run's factors, writes them into the stage state and shows the
 * parts that match the player's upgrade levels. The remaining calls change meshes, paint, shadow,
 * wheels or collider height during the run, and skip parts the model lacks.
 */
#include "game/car/ControleCarro.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/run/ControleFases.h"
#include "game/run/TutorialGP.h"
#include "game/run/VariaveisUsuario.h"

engine::Ref<ControleCarro> ControleCarro::Instance;

namespace {
// An index past the list or an empty entry is ignored, so a model may have fewer meshes than there
// are levels.
void Mostra(const std::vector<engine::Ref<engine::GameObject>>& lista, size_t i, bool ativo) {
    if (i < lista.size())
        if (auto* go = lista[i].get()) go->SetActive(ativo);
}
}  // namespace

void ControleCarro::Awake() {
    if (!Instance) Instance = this;
    vidaAtual_ = DadosCarro ? DadosCarro->Life : 0;
}

void ControleCarro::OnDestroy() {
    // Only the registered instance clears the slot, so destroying a duplicate leaves the live one
    // in place.
    if (Instance.get() == this) Instance.reset();
}

// Post-game wins over the intro run, which wins over the record. With ScoreFactor 2, XpFactor 3
// and DamageFactor 5, tutorial 1 gives {2, 3, 5}, tutorial 0 gives {4, 10, 5}, and fim gives
// {17000, 3, 870}.
ControleCarro::Fatores ControleCarro::FatoresDaCorrida(const CarData* dados, bool fim, int32_t tutorial) {
    int32_t poder = dados ? dados->DamageFactor : 1;
    if (fim) return {17000, 3, 870};
    if (tutorial <= 0) return {4, 10, poder};
    return {dados ? dados->ScoreFactor : 1, dados ? dados->XpFactor : 1, poder};
}

void ControleCarro::Start() {
    if (auto* col = colliderExplosao.get()) _initialColliderSize = col->size();
    fim = SaveGame::Instance().Load<bool>("fim", false);
    auto tipo =
        VariaveisDeJogo::Instance ? VariaveisDeJogo::Instance->tipoGP : VariaveisDeJogo::TipoGP::Normal;
    if (tipo == VariaveisDeJogo::TipoGP::Rush)
        if (auto* f = farol.get()) f->SetActive(true);
    // The live tutorial state is preferred to the saved one; with neither, 0 counts as the intro
    // run.
    int32_t tutorial = TutorialGP::Instance ? TutorialGP::Instance->tutorial
                                            : SaveGame::Instance().Load<int32_t>("tutorial", 0);
    auto fatores = FatoresDaCorrida(DadosCarro.get(), fim, tutorial);
    if (fim) vidaAtual_ = kVidaPosJogo;
    if (auto* fase = ControleFases::Instance.get()) {
        fase->fatorVarskDoCarroAtual = fatores.varsk;
        fase->fatorXPDoCarroAtual = fatores.xp;
        fase->fatorPoderTiroAtual = fatores.poder;
    } else {
        engine::Log::Info("CONTROLECARRO: ControleFases NAO EXISTE");
    }
    if (auto* v = VariaveisUsuario::Instance.get()) {
        ModArmaFrontal(v->levelTiro);
        ModArmaLateral(v->levelTiroLateral);
        ModArmadura(v->levelArmadura);
        if (auto* especial = armaEspecial.get()) especial->SetActive(v->levelEspecial > 0);
        SetTextureIndex(v->levelEspecial > 0 ? 1 : 0);
    }
}

// Up to level 1 shows mesh 0, levels 2 to 4 mesh 1, and 5 upwards mesh 2. Lower meshes are hidden,
// higher ones are left as they are.
void ControleCarro::ModArmaFrontal(int32_t level) {
    if (level <= 1) {
        Mostra(armaFrente, 0, true);
    } else if (level <= 4) {
        Mostra(armaFrente, 1, true);
        Mostra(armaFrente, 0, false);
    } else {
        Mostra(armaFrente, 2, true);
        Mostra(armaFrente, 0, false);
        Mostra(armaFrente, 1, false);
    }
}

void ControleCarro::ModArmaLateral(int32_t level) {
    if (auto* e = disparoEsquerda.get()) e->SetActive(level > 0);
    if (auto* d = disparoDireita.get()) d->SetActive(level > 0);
    // Side meshes add up: level 5 exceeds 0, 2 and 4, so meshes 0 to 2 show and the other three
    // are hidden.
    static constexpr int32_t kLimiares[] = {0, 2, 4, 6, 8, 9};
    for (size_t i = 0; i < std::size(kLimiares); ++i)
        Mostra(armaLados, i, level > kLimiares[i]);
}

void ControleCarro::ModArmadura(int32_t level) {
    // Level 3 shows pieces 0, 1 and 2. The signed cast makes a negative level show none.
    for (size_t i = 0; i < armadura.size(); ++i)
        Mostra(armadura, i, static_cast<int64_t>(i) < level);
}

void ControleCarro::SetTextureIndex(int32_t index) {
    if (!temMaterial || index < 0 || index >= qtdTexturas) return;
    texturaAtual = index;
}

void ControleCarro::SetColor(const engine::Color& cor) {
    if (!temMaterial) return;
    corCarroceria = cor;
    if (materialCarroceria) materialCarroceria->setColor(cor);
}

void ControleCarro::AddColliderHeight(float height) {
    // Adds to the size saved in Start, not the current one, so repeated calls do not pile up.
    if (auto* col = colliderExplosao.get())
        col->setSize(_initialColliderSize + engine::Vector3(0.0f, height, 0.0f));
}

void ControleCarro::ResetColliderHeight() {
    if (auto* col = colliderExplosao.get()) col->setSize(_initialColliderSize);
}

void ControleCarro::SetShadowEnabled(bool enabled) {
    if (auto* s = sombra.get()) s->SetActive(enabled);
}

void ControleCarro::LigaRodas(bool ligado) {
    for (size_t i = 0; i < 2 && i < giraRodas.size(); ++i)
        if (auto* g = giraRodas[i].get()) g->setEnabled(ligado);
}
