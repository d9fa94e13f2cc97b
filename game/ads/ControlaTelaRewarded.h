#pragma once

#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/TweenAlpha.h"
#include "game/runscreens/RetornoGameplay.h"

// The post-run video offer of one reward kind (boost, drone cells, gems, gold, chest): its question view
// while the settlement's countdown runs, and its collect view once the video paid. It rolls its prize once
// per life of the screen, pays it on collect and closes; the close lets the settlement pay the run.
class ControlaTelaRewarded : public engine::Behaviour {
  public:
    static constexpr float kFora = 1400.0f;
    static constexpr float kAltura = -428.0f;

    engine::Ref<engine::GameObject> prompt;
    engine::Ref<engine::ui::TweenAlpha> tween;
    engine::Ref<engine::Transform> container;
    engine::Ref<engine::ui::Label> cronometro;
    engine::Ref<engine::GameObject> assistir, setas, pergunta, coleta, frase, fechar;
    engine::Ref<engine::ui::Sprite> boneco, bonecoSombra;
    engine::Ref<engine::Transform> origem;
    RetornoGameplay::Tipo tipo = RetornoGameplay::Tipo::ouro;
    int32_t valorDadoInicial = 0, valorDadoFinal = 0;
    engine::Ref<engine::ui::Label> valorDadoTexto;
    int32_t valorDado = 0;
    engine::Ref<engine::ui::TapArea> col, colFecha;
    engine::Ref<engine::AudioSource> tocaSom, woosh;
    int32_t valorDadoInicialDrone = 0, valorDadoFinalDrone = 0;
    int32_t valorDadoInicialGemas = 0, valorDadoFinalGemas = 0;
    int32_t valorDadoInicialOuro = 0, valorDadoFinalOuro = 0;
    int32_t valorDadoDrone = 0, valorDadoGemas = 0, valorDadoOuro = 0;
    engine::Ref<engine::ui::Label> valorDadoDroneTexto, valorDadoGemasTexto, valorDadoOuroTexto;
    engine::Ref<engine::Transform> origemDrone, origemGemas, origemOuro;
    engine::Ref<engine::Transform> bau, tampa;
    engine::Ref<engine::ParticleSystem> particula, particula2;
    engine::Ref<engine::AudioSource> explosao;
    bool jaDeu = false;
    engine::Ref<engine::GameObject> fogo;

    static void RegisterMethods(engine::MethodTable& m);
    void OnEnable() override;
    void Inicia();
    void Muda();
    void Anima();
    void AbreTampa();
    void Coletar();
    void Fecha();
    void CompletaFechar();
    void FechaImediatamente();

    // The gold offer's prize: v + v x stage / 2, at least 4 times the run's gold, worked in 64 bits.
    static int32_t PremioOuro(int32_t sorteado, int32_t fase, int32_t ouroColetado);

  private:
    void Sorteia();
    void Desliza(float x, float atraso = 0.0f);
};
