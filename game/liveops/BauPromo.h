#pragma once

#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/TweenAlpha.h"
#include "game/liveops/FogoBau.h"

// The chest that hands over the gems of a free item of a promotion queue; the shop switches it on.
class BauPromo : public engine::Behaviour {
  public:
    bool promo1 = false;  // the free item of queue 3
    bool promo3 = false;  // the free item of queue 7
    // The gems of those free items, set by the shop with its queues.
    int32_t gemasPromo1 = 0;
    int32_t gemasPromo3 = 0;
    bool podeAbrir = false;

    engine::Ref<engine::Transform> bauContainer, tampa, sombra, containerPremios, premio, iconeGema;
    engine::Ref<engine::ui::TapArea> colPremio;
    engine::Ref<engine::ui::TweenAlpha> tween;
    engine::Ref<engine::Light> luz;
    engine::Ref<engine::ParticleSystem> particula1, particula2;
    engine::Ref<engine::AudioSource> woosh, explosao;
    engine::Ref<FogoBau> fogo;

    void OnEnable() override;
    void AbreBau();
    void PegaPremio();
    void PodeAbrir();
};
