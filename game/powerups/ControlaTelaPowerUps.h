#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"
#include "game/foundation/ControlaOuro.h"
#include "game/powerups/PowerUpScreenController.h"
#include "game/powerups/PowerUpTipo.h"

// The menu's power-up shop: the levels and prices of the eight power-ups, the purchase of one level for gold
// (or, through the gold dialog, for gems), and the power-ups button's badge, kept up to date on every gold
// change while the dialog is closed too.
class ControlaTelaPowerUps : public engine::Behaviour {
  public:
    using Tipo = PowerUpTipo;
    static constexpr int kNivelMaximo = 10;
    static constexpr const char* kPrompt = "Prompt-Power-Ups";
    // The price of a power-up whose list is empty: not for sale.
    static constexpr int32_t kSemPreco = -1;
    static constexpr int kPassoVeiculo = 80;
    static constexpr int kAlturaSemOuro = 810;
    // The hovercraft is locked while the stage is this or lower.
    static constexpr int32_t kUltimaFaseSemHovercraft = 6;

    static engine::Ref<ControlaTelaPowerUps> Instance;

    // Price lists in gold (editor data), by Tipo: valoresVeiculo, valoresHovercraft, valoresUltra,
    // valoresTiro, valoresMagneto, valoresDobro, valoresBullet, valoresVida.
    std::array<std::vector<int32_t>, kPowerUps> valores;
    // nivel<Type> and valor<Type> (the next level's price, or kSemPreco).
    std::array<int32_t, kPowerUps> nivel{};
    std::array<int32_t, kPowerUps> valor{};
    Tipo tipoAtual = Tipo::veiculo;
    // "faseAtual" as the last refresh read it.
    int32_t faseAtual = 0;
    engine::Ref<ControlaOuro> ouro;
    engine::Ref<engine::Transform> promptSemOuro;
    engine::Ref<engine::GameObject> notificacao;
    engine::Ref<engine::ui::Label> notificacaoTexto;
    engine::Ref<PowerUpScreenController> _powerUpScreenController;

    // The save key of each level and the level a new save holds (0 or 1).
    static std::string Chave(Tipo t);
    static int32_t NivelInicial(Tipo t);
    // Where the price of the next level sits in a list of `count` entries: kept inside the list; -1 for an
    // empty list.
    static int PrecoIndice(Tipo t, int32_t nivel, size_t count);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Abre();
    void Seta(bool soOuro);
    void Compra(Tipo qualTipo);
    void CompraComGema();
    void Fecha();
    void SetaNotificacoes();
    void SemOuro();
    void Tutorial();

    bool IsPowerUpScreenOpened() const;
    engine::Transform* FundoVeiculo() const;
    engine::Transform* BotaoVeiculo() const;

    void HandleOnFinishOpeningScreen();
    void HandleOnCloseScreen();

    int32_t Nivel(Tipo t) const { return nivel[Indice(t)]; }
    int32_t Valor(Tipo t) const { return valor[Indice(t)]; }
    // The badge's count: power-ups below level 10 that the gold held pays for.
    int Compraveis() const;
    bool Compravel(Tipo t) const;

  private:
    // Reads one power-up's level and price.
    void Carrega(Tipo t);
    bool Compravel(Tipo t, int32_t ouroAtual, int passo) const;
    void Desinscreve();
    int32_t OuroAtual() const;

    Evento<>::Id _ganchoAbriu = 0, _ganchoFechou = 0;
    Evento<PowerUpTipo>::Id _ganchoCompra = 0;
    // Each empty list is logged once.
    std::array<bool, kPowerUps> _avisado{};
};
