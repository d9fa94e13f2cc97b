#pragma once

#include <array>
#include <cstdint>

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
#include "game/powerups/PowerUpTipo.h"
#include "game/ui/Evento.h"
#include "game/ui/PromptInstance.h"

// The power-ups dialog ("GUI/Prompts/Prompt-Power-Ups"): one row per power-up with its level bars, price and
// buy button. It slides in from the right and draws what ControlaTelaPowerUps hands it; a buy tap is raised
// as OnClickCompra.
class PowerUpScreenController : public PromptInstance {
  public:
    static constexpr int kNivelMaximo = 10;
    static constexpr float kFora = 1400.0f;

    // One row (editor data); the vehicle and hovercraft rows also have a lock sign.
    struct Linha {
        engine::Ref<engine::ui::Sprite> fundo;
        engine::Ref<engine::ui::Sprite> botao;
        std::array<engine::Ref<engine::ui::Sprite>, kNivelMaximo> barras;
        engine::Ref<engine::ui::Label> valorTexto;
        engine::Ref<engine::GameObject> notificacao;
        engine::Ref<engine::ui::Label> nivelTexto;
        engine::Ref<engine::GameObject> containerPreco;
        engine::Ref<engine::GameObject> nivelMaximo;
        engine::Ref<engine::ui::TapArea> col;
        engine::Ref<engine::ParticleSystem> particula;
        engine::Ref<engine::AudioSource> som;
        engine::Ref<engine::GameObject> cadeado;
    };

    Evento<> OnFinishOpening;
    Evento<> OnClose;
    Evento<PowerUpTipo> OnClickCompra;

    engine::Ref<engine::Transform> container;
    engine::Ref<engine::ui::TweenAlpha> tween;
    engine::Color corNivelMaximo{0.36f, 0.92f, 0.55f, 1};
    int32_t faseAtual = 0;
    std::array<Linha, kPowerUps> linhas;

    void Close() override;
    engine::TweenHandle GetOpenAnimation() override;
    engine::TweenHandle GetCloseAnimation() override;

    void Seta(int32_t fase, bool soOuro);
    // Draws a row: its bars, price and level; comprado plays the purchase's effects on the new bar. valor <
    // 0: the power-up is not for sale.
    void SetaLinha(PowerUpTipo tipo, int32_t valor, int32_t nivel, bool comprado);
    void SetaNotificacao(PowerUpTipo tipo, bool mostra);
    // When the dialog has finished appearing (its editor data calls it).
    void Inicia();
    void ClicaCompra(PowerUpTipo tipo);
    void Fecha();
    void Tutorial();

    Linha& linha(PowerUpTipo t) { return linhas[Indice(t)]; }
};
