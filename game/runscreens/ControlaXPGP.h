#pragma once

#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

class ControlaGameplay;

// The results' XP bar: the saved XP of the level block (five levels wide), filled with the run's XP. A
// level passed shakes the panel; what runs past the block's end is replayed from the start. Nothing is saved:
// the menu credits the XP.
class ControlaXPGP : public engine::Behaviour {
  public:
    static engine::Ref<ControlaXPGP> Instance;
    static constexpr int32_t kLarguraBarra = 580;

    engine::Ref<ControlaGameplay> gameplay;
    engine::Ref<engine::ui::Label> nivelTexto;
    int32_t nivelAtual = 0;
    int32_t xpAtual = 0;
    engine::Ref<engine::ui::Sprite> barra;
    int32_t xpNecessario = 25000;  // scene: XP per level, used when the game variables hold none
    int32_t xpBarra = 0;
    bool passouDeNivel = false;
    int64_t resto = 0;
    engine::Ref<engine::AudioSource> explosao;
    engine::Ref<engine::Transform> painel;  // shaken at a level-up

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;

    void Inicia();
    void AtualizaXP(int32_t qtdXP);
    void Checa();

  private:
    void Tween(float de, float para);
};
