#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"

// Shared by the gold and gem wallets: one save key mirrored in memory, a count label that counts up or down
// after a delay, and a spent-amount label that fades and moves on each spend.
class CarteiraContada : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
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

    // Sums of saved counts stay in 32 bits: a huge reward saturates instead of wrapping.
    static int32_t Soma(int32_t a, int32_t b);

  protected:
    CarteiraContada(std::string chave, Tempos tempos);
    void Carrega();
    void PrimeiroQuadro();
    void Atualiza(int quantidade);

  private:
    std::string _chave;
    Tempos _tempos;
};
