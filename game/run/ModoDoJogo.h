#pragma once

#include "game/foundation/VariaveisDeJogo.h"

// The mode of this run, asked by every part of the run. Without the game variables (the run scene opened by
// itself, a bare run in tests) it is a stage run.
struct ModoDoJogo {
    static VariaveisDeJogo::TipoGP Atual() {
        auto* jogo = VariaveisDeJogo::Instance.get();
        return jogo ? jogo->tipoGP : VariaveisDeJogo::TipoGP::Normal;
    }
    static bool Normal() { return Atual() == VariaveisDeJogo::TipoGP::Normal; }
};
