#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenWidth.h"

class PromptInstance;

// The menu's level and XP bar. Levels come in blocks of five: the saved XP ("xp") counts inside the block and
// the bar spans the block. Crediting a run's XP fills the bar; passing a level opens the level-up prompt,
// and "xp" and "nivel" are saved only when its reward is collected.
class ControlaXP : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    static constexpr int32_t kLarguraBarra = 406;
    // What a scene value of 0 or less is replaced with (logged): never divided by.
    static constexpr int32_t kXpNecessarioPadrao = 25000;
    static constexpr float kDuracaoBarra = 0.8f;
    static constexpr const char* kPromptPassouNivel = "Prompt-Passou-Nivel";

    static engine::Ref<ControlaXP> Instance;

    engine::Ref<engine::ui::Label> nivelTexto;
    int32_t nivelAtual = 0;
    int32_t xpAtual = 0;
    int32_t xpAtualPassou = 0;
    int32_t xpGanhoPassou = 0;
    engine::Ref<engine::ui::Sprite> barra;
    engine::Ref<engine::GameObject> painel;  // shaken when a level is passed
    int32_t xpNecessario = kXpNecessarioPadrao;
    int32_t xpBarra = 5 * kXpNecessarioPadrao;
    engine::Ref<engine::ui::TweenWidth> tween;
    bool passouDeNivel = false;
    int32_t resto = 0;
    engine::Ref<engine::GameObject> trava;
    bool passouFase = false;
    engine::Ref<PromptInstance> _passouNivelPrompt;

    void Awake() override;
    void OnDestroy() override;

    bool GetPassouDeNivel(int32_t qtdXP) const;
    void AtualizaXP(int32_t qtdXP);
    void Checa();
    void OpenPassouNivel();
    void AbreXP();
    void SaveXP();
    bool IsPassouNivelOpened() const;

    // The level rule: with level n and XP x in the block, a gain g passes a level when x + g is above
    // xpNecessario x (n mod 5 + 1). In 64 bits: a long post-game run goes past two million XP.
    static bool PassaNivel(int64_t xp, int64_t ganho, int32_t nivel, int32_t xpNecessario);
    // The integer quotient xp x largura / xpBarra, in 64 bits, not below 0 (may pass largura).
    static int64_t Largura(int64_t xp, int32_t largura, int32_t xpBarra);
    // A scene's XP per level, or the compiled default (logged) for a value of 0 or less.
    static int32_t XpNecessarioValido(int32_t valor, const char* origem);
    // The tutorial's guided steps that follow a stage clear or a level-up (missions, mechanic, character).
    static void PassosDoTutorial();

  private:
    void MostraNivel();
    void EnchePara(int64_t largura, float atraso);
};
