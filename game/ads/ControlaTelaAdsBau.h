#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenAlpha.h"

// The free chest's three-video ladder: each watched video pays the next rung (gold; then Dunveld boosters,
// drone cells and gems; then the chest opens). Its progress is the save key "adsVistos", 0 to 3.
class ControlaTelaAdsBau : public engine::Behaviour {
  public:
    static constexpr int32_t NumberOfAdRewards = 3;
    static constexpr float kFora = 1400.0f;

    static engine::Ref<ControlaTelaAdsBau> Instance;

    engine::Ref<engine::ui::TweenAlpha> tween;
    engine::Ref<engine::Transform> container;
    engine::Color corAtual = engine::Color::white;
    engine::Color corVisto = engine::Color::white;
    std::vector<engine::Ref<engine::GameObject>> checks;
    std::vector<engine::Ref<engine::ui::Label>> numeros;
    std::vector<engine::Ref<engine::ui::Sprite>> fundos;
    std::vector<engine::Ref<engine::Transform>> icones;  // trail origins: 0 gold, 1 drone cells, 2 gems
    int32_t premio1 = 0;                                 // gold of rung 1
    int32_t premio4 = 0, premio5 = 0, premio6 = 0;       // Dunveld boosters, drone cells, gems of rung 2
    engine::Ref<engine::ui::Label> premioTexto1, premioTexto4, premioTexto5, premioTexto6;
    engine::Ref<engine::GameObject> botaoVer;
    engine::Ref<engine::GameObject> cronometroPequeno, cronometroGrande;
    engine::Ref<engine::ui::Label> cronometroPequenoTexto, cronometroGrandeTexto;
    engine::Ref<engine::GameObject> prompt;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    void Checa();
    void Evolui();
    void Inicia();
    void Fecha();

    // "adsVistos" as the ladder reads it: a saved value outside 0 to 3 is logged and clamped.
    static int32_t AdsVistos();

  private:
    void Marca(size_t degrau, bool visto);
};
