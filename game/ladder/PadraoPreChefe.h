#pragma once

#include "game/bosses/PadraoChefe.h"

// What the three pre-bosses share on top of the boss pattern: the lane draw that never repeats the last
// target
// (`igual` marks a move that keeps its x), and the common part of their death, which gives the road back to
// the traffic and, in the post-game, schedules the next boss and rival calls.
class PadraoPreChefe : public PadraoChefe {
  public:
    bool igual = false;

  protected:
    PadraoPreChefe();
    void Reinicia() override { igual = false; }
    // A lane draw (the boss table and the bridge rule, or the pre-boss's own) repeated while the target is
    // the last one reached; then `igual` and, when x changes, `direita`.
    template <typename Sorteio>
    void SorteiaAlvo(Sorteio sorteia) {
        // Three distinct x always remain, so a handful of draws is plenty; the cap keeps a broken table
        // from hanging the frame.
        for (int tentativa = 0; tentativa < 64; ++tentativa) {
            sorteia();
            if ((posicaoFinal - posicaoAtual).sqrMagnitude() >= 1e-10f) break;
        }
        igual = posicaoFinal.x == posicaoAtual.x;
        if (!igual) direita = posicaoFinal.x > posicaoAtual.x;
    }
    // The common part of the death (run's events resume, traffic back, camera shake, post-game calls or the
    // run music back).
    void MorteComum();
};
