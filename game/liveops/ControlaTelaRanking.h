#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/Widget.h"
#include "game/foundation/RankingData.h"
#include "game/ui/PromptUI.h"

class RankingDataController;
class ControlaTelaTemporada;

// The ranking dialog ("Prompt-Ranking"): the player's level group and the world, each for this season or the
// last, with up to 20 rows, the player's place, each place's prize and the time left in the season. With a
// season prize waiting it opens on last season's group and then hands the prize dialog over.
class ControlaTelaRanking : public PromptInstance {
  public:
    static constexpr float kFora = 1400.0f;  // local x of a slid-out panel or row

    engine::Ref<engine::Transform> container;
    engine::Ref<engine::ui::TweenAlpha> tween;
    engine::Ref<engine::ui::ScrollView> scroll;
    engine::Ref<engine::GameObject> trava;

    engine::Ref<engine::ui::Label> seuNivel;
    engine::Ref<engine::ui::Sprite> minhaFoto;
    engine::Ref<engine::ui::Label> meuVarsk;
    engine::Ref<engine::ui::Label> minhaPos;
    engine::Ref<engine::ui::Label> suaClasse;
    engine::Ref<engine::ui::Label> classeAtual;
    engine::Ref<engine::ui::Label> qualTemporada;
    engine::Ref<engine::ui::Label> temporadaComeca;

    std::vector<engine::Ref<engine::Transform>> usuarios;
    std::vector<engine::Ref<engine::ui::Label>> nomes;
    std::vector<engine::Ref<engine::ui::Label>> varsk;
    std::vector<engine::Ref<engine::ui::Sprite>> fotos;
    std::vector<engine::Ref<engine::ui::Label>> premioTexto;
    // Gems for first to twentieth place.
    std::vector<int32_t> premios;

    engine::Ref<engine::ui::Widget> fundo;
    engine::Ref<engine::ui::Widget> mancha;
    engine::Color corLocal;
    engine::Color corManchaLocal;
    engine::Color corMundial;
    engine::Color corManchaMundial;
    engine::Ref<engine::GameObject> setaLocal;
    engine::Ref<engine::GameObject> setaMundial;
    engine::Ref<engine::GameObject> brilhoLocal;
    engine::Ref<engine::GameObject> brilhoMundial;

    engine::Ref<engine::GameObject> ultima;
    engine::Ref<engine::GameObject> volta;
    engine::Ref<engine::GameObject> ultimaMundial;
    engine::Ref<engine::GameObject> voltaMundial;
    engine::Ref<engine::ui::TapArea> colLocal;
    engine::Ref<engine::ui::TapArea> colMundial;

    std::string premioString;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    engine::TweenHandle GetOpenAnimation() override;
    engine::TweenHandle GetCloseAnimation() override;

    void Inicia();
    void Fecha();

    void CliqueAtual();
    void CliqueMundial();
    void CliqueUltima();
    void CliqueUltimaMundial();

    // The rows from the document; the player's place (from 0) when their row is among them.
    std::optional<int> FillData(const RankingData& data);

    // "0-5" for group 1, else 5g-4 to 5g.
    static std::string FaixaDoGrupo(int32_t group);

  private:
    enum class Tab { GroupNow, GroupLast, WorldNow, WorldLast };

    static bool TemHoraConfiavel();
    void MostraTab(Tab tab);
    void SetaGraficos(bool group);
    void SoUmBotao(engine::GameObject* shown);
    void EscreveVarsk(double score);
    int32_t PremioDe(size_t place) const;
    RankingDataController* Controlador();
    ControlaTelaTemporada* TelaTemporada();
    static engine::Task<> Preenche(engine::Ref<ControlaTelaRanking> self, Tab tab,
                                   engine::CancellationToken token);

    std::unique_ptr<engine::CancellationTokenSource> _cancelOnDisable;
    bool _iniciado = false;
    engine::Ref<RankingDataController> _controller;
    engine::Ref<ControlaTelaTemporada> _telaTemporada;
};
