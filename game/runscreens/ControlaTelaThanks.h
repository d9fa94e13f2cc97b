#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/TweenAlpha.h"

// The Thanksgiving chest screen of the menu: the runs counted in the season on twenty bars, and from the
// twentieth run on the chest, whose prize is paid once.
class ControlaTelaThanks : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> prompt;
    engine::Ref<engine::ui::TweenAlpha> tween;
    engine::Ref<engine::GameObject> botao;
    engine::Ref<engine::GameObject> botaoColetar, explicacao;
    engine::Ref<engine::ui::TapArea> col, colFecha;
    engine::Ref<engine::Transform> container;
    engine::Ref<engine::Behaviour> tocaSom;
    engine::Ref<engine::AudioSource> woosh, explosao;
    int32_t valorDadoOuro = 1000;
    int32_t valorDadoGemas = 10;
    int32_t valorDadoDrone = 5;
    engine::Ref<engine::Transform> origemOuro, origemGemas, origemDrone;
    engine::Ref<engine::Transform> bau, tampa;
    engine::Ref<engine::ParticleSystem> particula, particula2;
    // The chest's flame, where the chests' flame effect exists: it emits, and stops completely.
    std::function<void()> fogoEmite, fogoParaTotal;
    int32_t corridas = 0;
    engine::Color corBarra{0.97f, 0.62f, 0.16f, 1.0f};
    std::vector<engine::Ref<engine::ui::Sprite>> barras;
    engine::Ref<engine::ui::Label> qtdCorridas;

    static void RegisterMethods(engine::MethodTable& m);
    void OnEnable() override;

    void Open();
    void Inicia();
    void Muda();
    void Anima();
    void Coletar();
    void Fecha();
    void FechaImediatamente();
    void AbreTampaDepois();

  private:
    engine::Coroutine AbreTampa();
};
