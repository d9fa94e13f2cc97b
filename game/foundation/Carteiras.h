#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"

// Shared by the gold and gem wallets: one save key mirrored in memory, a count label that counts up or down
// after a delay, and a spent-amount label that fades and moves on each spend.
class CarteiraContada : public engine::Behaviour {
  public:
    struct Tempos {
        float duracaoGanho, delayGanho, duracaoGasto, delayGasto;
    };

    engine::Ref<engine::ui::Label> texto;
    int32_t atual = 0;
    engine::Ref<engine::AudioSource> som;
    engine::Ref<engine::ui::Label> perdido;
    engine::Ref<engine::ui::TweenAlpha> alpha;
    engine::Ref<engine::ui::TweenPosition> pos;

    engine::Coroutine Contador(int valorInicial, int valorFinal, engine::Ref<engine::ui::Label> rotulo,
                               float duracao, float delay, bool mostraPerdido);
    void DesativaPerdido();

  protected:
    CarteiraContada(std::string chave, Tempos tempos);
    void Carrega();
    void PrimeiroQuadro();
    void Atualiza(int quantidade);

  private:
    std::string _chave;
    Tempos _tempos;
};

// Gold, key "ouro".
class ControlaOuro : public CarteiraContada {
  public:
    static engine::Ref<ControlaOuro> Instance;
    ControlaOuro();
    void Awake() override;
    void Start() override;
    void AtualizaOuro(int qtdOuro);
    int32_t& ouroAtual = atual;
};

// Gems, key "gemas". A second one lives in the run scene, where pick-ups change `atual` directly.
class ControlaGemas : public CarteiraContada {
  public:
    static engine::Ref<ControlaGemas> Instance;
    ControlaGemas();
    void Awake() override;
    void Start() override;
    void AtualizaGemas(int qtdGemas);
    int32_t& gemaAtual = atual;
};

// Drone cells, key "droneCells": two bars and two labels scaled to the 50 cells of one drone chest.
class ControlaDroneCells : public engine::Behaviour {
  public:
    static constexpr int kCelulasPorBau = 50;
    static constexpr float kLarguraPorCelula = 7.0f;
    static constexpr float kLarguraMaxima = 350.0f;

    static engine::Ref<ControlaDroneCells> Instance;

    engine::Ref<engine::ui::Sprite> barra;
    engine::Ref<engine::ui::Label> qtdTexto;
    engine::Ref<engine::ui::Sprite> barra2;
    engine::Ref<engine::ui::Label> qtdTexto2;
    int32_t droneCellsAtual = 0;

    void Awake() override;
    void Start() override;
    void AtualizaDroneCells(int qtdDroneCells);

  private:
    void Mostra();
};
