#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"

// The drones screen (tab 2): nine drone panels with their level bars, and the drone chest that costs 50
// cells and gives a new drone or raises an owned one by a level, under fixed rules for the first chests and
// at random after them. It keeps the chest button and the tab's badge in step with the cells held.
class ControlaTelaDrones : public engine::Behaviour {
  public:
    static constexpr int kDrones = 9;
    static constexpr int kNivelMaximo = 10;
    static constexpr int kPreco = 50;

    static engine::Ref<ControlaTelaDrones> Instance;

    // One drone's panel (editor data, drone n at index n - 1).
    struct Painel {
        engine::Ref<engine::ui::Sprite> fundo;
        engine::Ref<engine::GameObject> cadeado;
        engine::Ref<engine::GameObject> mensagem;
        engine::Ref<engine::GameObject> containerBarras;
        std::array<engine::Ref<engine::ui::Sprite>, kNivelMaximo> barrasDrone;
        engine::Ref<engine::GameObject> max;
        engine::Ref<engine::ui::Label> qtd;
    };

    // Levels of drones 1..9 (index n - 1; 0 = not owned) and the cells held.
    std::array<int32_t, kDrones> nivelDrone{};
    int32_t qtdDroneCells = 0;

    // The draw.
    std::vector<int> dronesQueTem;
    std::vector<int> dronesMaximos;
    std::vector<int> todosDrones;
    int rand = 0;
    bool novo = false;
    int qualDrone = 0;
    int qualDroneup = 0;
    int novoNivel = 0;
    std::string legenda;

    std::array<Painel, kDrones> paineis;
    // The prize models, drone n at index n - 1.
    std::array<engine::Ref<engine::GameObject>, kDrones> drone;

    // The chest button.
    engine::Ref<engine::ui::TweenScale> tweenBotao;
    engine::Ref<engine::ui::TapArea> colBotao;
    engine::Ref<engine::GameObject> brilhoBotao;
    engine::Ref<engine::ui::Sprite> botaoCompra;
    engine::Ref<engine::ui::Sprite> botaoCompraIcone;
    engine::Ref<engine::ui::Label> precoDrone;
    engine::Color disponivel{1, 1, 1, 1};
    engine::Color indisponivel{0.5f, 0.5f, 0.5f, 1};
    engine::Color corMax{0.3f, 0.9f, 0.4f, 1};

    // The chest scene.
    engine::Ref<engine::GameObject> prompt;
    engine::Ref<engine::Transform> bauContainer;
    engine::Ref<engine::Transform> tampa;
    engine::Ref<engine::Transform> sombra;
    engine::Ref<engine::GameObject> luz;
    engine::Ref<engine::ParticleSystem> particula;
    engine::Ref<engine::ParticleSystem> particula2;
    engine::Ref<engine::Transform> containerPremios;
    engine::Ref<engine::ui::Label> tituloPremio;
    engine::Ref<engine::ui::Label> nomeDrone;
    engine::Ref<engine::ui::TapArea> colBotaoColetar;
    engine::Ref<engine::ui::TweenAlpha> tween;
    engine::Ref<engine::AudioSource> woosh;
    engine::Ref<engine::AudioSource> explosao;
    engine::Ref<engine::Transform> droneAtual;
    bool podeAbrir = false;

    // The tab's badge and the drone list's centring.
    engine::Ref<engine::Transform> notificacao;
    engine::Ref<engine::ui::Label> notificacaoTexto;
    engine::Ref<engine::Behaviour> objDrones;

    static void RegisterMethods(engine::MethodTable& m);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Reloads the levels and redraws the nine panels (and the chest button and badge).
    void AtualizaDrones();
    // The chest button and the tab's badge from the cells held.
    void AtualizaPossibilidade();
    // The chest button; the tap on the chest; the collect tap.
    void AbreTelaBau();
    void AbreBau();
    void PegaPremio();
    // The overlay's one tap area: opens the chest once it may, else takes the prize.
    void ToqueBau();
    void Upgrade(int qualD);

    // Timer and tween ends.
    void PodeAbrir();
    void Desabilita();
    void CompletaFechar();

    static std::string Chave(int n) { return "nivelDrone" + std::to_string(n); }

  private:
    bool TodosNoMaximo() const;
    void SorteiaPremio();
    void MostraPremio();
};
