#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/Texture.h"
#include "engine/ui/TweenColor.h"
#include "game/foundation/ResourceLoader.h"

class ControlaRivais;

// The stage-clear prompt's content, shown in the menu's dialog frame after a boss kill: the beaten boss with
// its gang, a stamp, and the boss's gem prize to collect, after which the boss map opens ("passouFase" 2).
class FaseLimpa : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    static constexpr float kFora = 1400.0f;
    static constexpr float kAlturaChefe = 330.0f;
    static constexpr float kAlturaLogo = 300.0f;

    engine::Ref<engine::ui::Label> faseAtualNivel, nomeGangue, nomeChefe;
    std::vector<std::string> nomesGangues;
    std::vector<engine::Color> cores;
    const ResourceLoader* resourceLoader = nullptr;
    engine::Ref<engine::ui::Texture> logotipo;
    int32_t faseAtual = 1;
    engine::Ref<engine::ui::Texture> chefe;
    engine::Ref<engine::Transform> check, premio, iconeGema;
    engine::Ref<engine::ui::Label> premioTexto;
    engine::Ref<engine::ui::Sprite> fundo;
    engine::Ref<engine::ui::TapArea> col;
    engine::Ref<engine::ui::TweenColor> tween;
    engine::Ref<engine::AudioSource> som;
    engine::Ref<engine::ParticleSystem> distorcao;
    engine::Ref<engine::ui::Label> fraseChefe;
    engine::Ref<ControlaRivais> rivais;

    void OnEnable() override;

    void Seta();
    void Distorcao();
    void Coleta();
    void Fechar();

    // The number (1-30) of the stage just cleared: the stage state's index, which the clear has moved on,
    // or the save's next stage less one without it. The last stage's clear leaves the index at 29 and sets
    // "fim": that clear is stage 30.
    static int32_t FaseLimpaAtual();
    // "1", "2" or "3": the boss's level inside its gang.
    static std::string NivelNaGangue(int32_t fase);
    // The boss's prize in gems (0 outside the roster).
    int32_t Premio() const;

  private:
    static void AlturaComAspecto(engine::ui::Texture& t, float altura);
    engine::Vector3 _escalaCheck{1, 1, 1};
};
