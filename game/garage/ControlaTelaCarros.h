#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Event.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/TweenRotation.h"
#include "game/foundation/CarData.h"
#include "game/foundation/CarListData.h"

class ControlaOuro;
class ControlaGemas;
class ControleFases;
class CarregaCarro;
class CorAtual;
class GarageCars;

// The garage, tab 1 of the menu: one car on show at a time. An owned car shows its four upgrade tracks (main
// weapon, side weapon and armour for gold, the special for gems); a car not owned shows its gem price once
// the player has come far enough. Showing an owned car makes it the car in use: the run reads the car and
// its levels from the keys this screen writes.
class ControlaTelaCarros : public engine::Behaviour {
  public:
    enum class Tipo : int32_t { nenhum = 0, arma = 1, lateral = 2, armadura = 3, especial = 4 };

    static constexpr int32_t kPrimeiroCarro = 1;
    static constexpr int32_t kUltimoCarro = 10;
    static constexpr int32_t kNivelMaximo = 10;
    static constexpr int32_t kEspecialMaximo = 3;
    // What a remote multiplier of 0 or less (or not a number) is replaced with, logged.
    static constexpr float kMultiplicadorPadrao = 3.0f;
    static constexpr int32_t kAlturaDialogo = 810;
    // The panels slide off to the left and come in from the right.
    static constexpr float kForaEsq = -2000.0f;
    static constexpr float kForaDir = 1400.0f;
    static constexpr float kNoLugar = 15.0f;
    static inline const engine::Color kAmarelo{1.0f, 0.92156863f, 0.015686275f, 1.0f};

    static engine::Ref<ControlaTelaCarros> Instance;
    static engine::Event<int32_t> OnBuyCarEvent;
    static engine::Event<> OnCarChangedEvent;

    int32_t carroAtual = 1;
    int32_t arma = 1, lateral = 0, armadura = 0, especial = 0;
    int32_t custoArma = 0, custoLateral = 0, custoArmadura = 0, custoEspecial = 0;
    int32_t custoCarro = 0;
    bool podeMudar = true;
    bool carroQueJaTem = false;
    bool carroLiberado = false;
    int32_t qtdNotificacoes = 0;
    int32_t qtdNotificacoesGemas = 0;
    Tipo tipoAtual = Tipo::nenhum;
    bool animaArmas = false, animaLateral = false, animaArmadura = false, animaEspecial = false;
    std::vector<int32_t> historicoCarros, historicoArmas, historicoLaterais, historicoArmaduras,
        historicoEspeciais;
    int32_t _barraArmaPrincipalValorMaximo = 0;
    int32_t _barraArmaLateralValorMaximo = 0;
    int32_t _barraArmaduraValorMaximo = 0;

    // Editor-set. The catalog is the game's when unset; the gang names index by gang number - 1.
    engine::Ref<ControlaOuro> ouro;
    engine::Ref<ControlaGemas> gemas;
    engine::Ref<ControleFases> fase;
    engine::Ref<CarregaCarro> carrega;
    engine::Ref<CorAtual> cor;
    engine::Ref<GarageCars> garageCars;
    const CarListData* carListData = nullptr;
    std::vector<std::string> nomesGangues;
    engine::Ref<engine::Transform> promptSemOuro;
    engine::Ref<engine::Transform> promptSemGema;
    engine::Ref<engine::Camera> cam;

    engine::Ref<engine::GameObject> armasContainer, compraContainer, corContainer, setasContainer;
    engine::Ref<engine::Transform> setaEsq, setaDir;
    engine::Ref<engine::ui::TapArea> colEsq, colDir;
    engine::Ref<engine::ui::Label> nomeCarro, fraseTravado, valorCarro, valorCarroBloqueado;
    engine::Ref<engine::GameObject> travado, compra;
    engine::Ref<engine::ui::TapArea> colCompra;

    engine::Ref<engine::ui::Sprite> BarraArmaPrincipal, BarraArmaLateral, BarraArmadura;
    std::array<engine::Ref<engine::ui::Sprite>, 3> barrasEspecial;
    std::array<engine::Ref<engine::ui::Label>, 3> textosEspecial;
    engine::Ref<engine::ui::Label> LevelArmaPrincipal, LevelArmaLateral, LevelArmadura;
    engine::Ref<engine::ui::Label> qtdArmas, qtdLateral, qtdArmadura, textoEspecialNivel;
    engine::Ref<engine::ui::Label> valorArma, valorLateral, valorArmadura, valorEspecial;
    engine::Ref<engine::GameObject> maxArma, maxLateral, maxArmadura, maxEspecial;
    engine::Ref<engine::GameObject> compraArma, compraLateral, compraArmadura, compraEspecial;
    engine::Ref<engine::GameObject> notificacaoArma, notificacaoLateral, notificacaoArmadura,
        notificacaoEspecial;
    engine::Ref<engine::GameObject> notificacao;
    engine::Ref<engine::ui::Label> notificacaoTexto;
    engine::Color corMax{1.0f, 0.8f, 0.1f, 1.0f};
    engine::Color corNormalEspecial{0.35f, 0.38f, 0.45f, 1.0f};
    // The level texts' colour below the maximum.
    engine::Color corNivel{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Ref<engine::ui::TweenRotation> ponte;
    engine::Ref<engine::AudioSource> audioPonte, woosh, somCompra;
    engine::Ref<engine::ParticleSystem> partUpgrade, partCompra;

    static void RegisterMethods(engine::MethodTable& m);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    int32_t MeuCarro() const { return meuCarro_; }
    static bool valorSom() { return true; }
    const CarListData& Catalogo() const;
    std::shared_ptr<const CarData> CurrentCarData() const;

    void CompraUpgrade(Tipo qualTipo);
    void CompraComGema();
    void TrocaCarroMais(bool som);
    void TrocaCarroMenos();
    void ChangeCar(int32_t car);
    void CompraCarro();
    void BuyCar(int32_t carID);
    static void UnlockCar(int32_t carID);

    std::optional<int32_t> GetCarPrice(int32_t carID) const;
    bool IsCarForSale(int32_t carID) const { return GetCarPrice(carID).has_value(); }
    bool IsCarLocked(int32_t carID) const;
    std::string GetFraseTravado(int32_t carID) const;

    void AtualizaNotificacoesOuro();
    void AtualizaNotificacoesGema();
    void AtualizaUpgrades(Tipo qualTipo, bool comprado, bool resetaBarras, bool jaTem);

    // The save's old car lists moved into per-car keys, once ("carrosUsaveis"); a new save gets car 1.
    static void Migra(const CarListData& cars);
    // The buy price of the next gang's car: price x multiplier, half to even, within the 32-bit range; a
    // multiplier of 0 or less, or not finite, is replaced by the default (logged).
    static int32_t PrecoDoProximoGrupo(int32_t preco, float multiplicador);
    // The saved levels of a car, each brought into its track's range (logged when it had to be).
    static std::array<int32_t, 4> NiveisSalvos(int32_t carID);
    // "carroEmUso", or car 1 (logged) when it is outside 1-10 or the catalog lacks it.
    static int32_t CarroEmUsoValido(const CarListData& cars);

    // The stage group and the stage index the prices follow.
    int32_t Estagio() const;
    int32_t FaseIndice() const;
    // Its start has run: the save is migrated and the car on show is set.
    bool Iniciou() const { return iniciou_; }

  private:
    void PrimeiroCarro();
    void AnimaCarro(bool som);
    void Muda();
    void MudaCarro();
    void Libera();
    void OutroCarro(bool direto, int32_t qualCarro = 0);
    void RetornaTela();
    void DesativaCompra();
    void ReativaCompra();
    void Tutorial();
    void SemOuro();
    void SemGema();
    void EnableBuyButton();
    void EscreveTravado(int32_t carID);
    void ShowBuyCarFeedback();
    void HandleBuyCarEvent(int32_t carID);
    void SalvaNivel(Tipo qualTipo);
    void AtualizaModelos();
    void Treme(float atraso);
    void MostraBadges();
    void SetaNiveis(const std::array<int32_t, 4>& niveis);
    bool PodeMudarCor() const;
    engine::GameObject* PainelVisivel() const;

    int32_t meuCarro_ = 1;
    bool iniciou_ = false;
    engine::SubscriptionToken buyToken_{};
};
