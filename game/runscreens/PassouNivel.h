#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/TweenWidth.h"
#include "game/ui/PromptUI.h"

// The level-up prompt ("GUI/Prompts/Prompt-Passou-Nivel"): the block's five levels on a track, one reward
// each (gold for the first three, drone cells for the fourth, gems for the fifth). Opened for a level-up it
// fills its bar, lands on the level reached and shows the reward in a balloon to collect, which saves the
// XP and the level; opened from the level button it only shows the track.
class PassouNivel : public PromptInstance {
  public:
    enum class Tipo : int32_t { ouro = 0, drone = 1, gema = 2 };

    static constexpr int kSlots = 5;
    static constexpr float kFora = 1400.0f;
    static constexpr int32_t kLarguraBarra = 990;
    static constexpr int32_t kLarguraEnche = 980;
    static constexpr float kIconeAtual = 157.0f;
    static constexpr float kIconePequeno = 90.0f;
    static constexpr float kDuracaoEnche = 1.2f;

    // Scene data.
    std::vector<int32_t> premioEmOuro;
    int32_t premioEmDrone = 0;
    int32_t premioEmGema = 0;
    engine::Ref<engine::Transform> barra, premios;
    engine::Ref<engine::ui::Sprite> barraXP;
    engine::Ref<engine::ui::TweenWidth> tween;
    std::array<engine::Ref<engine::ui::Sprite>, kSlots> iconesXP;
    std::array<engine::Ref<engine::Transform>, kSlots> textosNivel;
    std::array<engine::Ref<engine::ui::Label>, kSlots> textosQualNivel;
    std::array<engine::Ref<engine::ui::TweenWidth>, kSlots> tweenIcones;
    std::array<engine::Ref<engine::ParticleSystem>, kSlots> distorcoes;
    std::array<engine::Ref<engine::Transform>, kSlots> iconesPremios;
    std::array<engine::Ref<engine::Transform>, kSlots> PremiosPosicaoBalao;
    std::array<engine::Ref<engine::GameObject>, kSlots> FundosNiveis;
    std::array<engine::Ref<engine::ui::Sprite>, kSlots> BotoesRecompensaBasica;
    std::array<engine::Ref<engine::ui::Label>, kSlots> TextosRecompensaBasica;
    engine::Ref<engine::Transform> balaoRecompensa;
    engine::Ref<engine::ui::TweenScale> tweenBalao;
    engine::Ref<engine::Transform> estrela;
    engine::Ref<engine::ui::Label> valorGanhoOuro1, valorGanhoOuro2, valorGanhoOuro3, valorGanhoDrone,
        valorGanhoGema;
    engine::Ref<engine::ui::Label> titulo, nivelInicial;
    engine::Ref<engine::GameObject> botaoFechar;
    engine::Ref<engine::ui::TapArea> col;
    engine::Ref<engine::ui::TweenAlpha> tweenAlpha;
    engine::Color DisabledBasicRewardButtonColor{0.35f, 0.37f, 0.45f, 1.0f};
    engine::Color DisabledBasicRewardTextColor{0.65f, 0.67f, 0.72f, 1.0f};
    engine::Ref<engine::AudioSource> preExplosao, explosao;

    // State.
    int32_t xpBarra = 0, xpAtual = 0, xpGanho = 0, xpNecessario = 0, qualLocal = 0, quaisNiveis = 0,
            nivelAtual = 0, faseAtual = 1;
    bool passou = false, completou = false, passouNivel = false;
    int32_t _goldReward1 = 0, _goldReward2 = 0, _goldReward3 = 0;
    Tipo tipo = Tipo::ouro;
    int32_t valorDado = 0;
    float _barPositionX = 0.0f;

    void Awake() override;
    void OnEnable() override;
    engine::TweenHandle GetOpenAnimation() override;
    engine::TweenHandle GetCloseAnimation() override;
    void DisposePromptInstance() override;

    std::pair<Tipo, int32_t> GetRewardAtPlacement(int32_t qualLocal) const;
    void SetBasicButtonEnabled(int32_t index, bool enabled);
    void Inicia();
    void Anima();
    void Completa();
    void PulsaBalao();
    void ResgataPremio();
    void FechaTela();
    void TrocaCarrosMais();

    // Gold reward k (1-3) at a stage number: premioEmOuro[k - 1] + premioEmOuro[0] x stage / 2, in integers,
    // saturated; 0 for a missing entry.
    static int32_t PremioEmOuro(const std::vector<int32_t>& bases, int32_t k, int32_t fase);
    // The block shown for level n: (n - 1) / 5 while its last level is being reached or n is inside a
    // block, else n / 5.
    static int32_t Bloco(int32_t nivel, bool subindo);

  private:
    void Atual(int32_t slot, bool atual);
    engine::Color _corBotao{1, 1, 1, 1};
    engine::Color _corTexto{1, 1, 1, 1};
};
