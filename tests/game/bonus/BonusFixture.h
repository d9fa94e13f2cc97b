#pragma once

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/run/RunFixture.h"

// A stage run with pick-ups and drones, and helpers that read which pick-up pools a drop touched.
class BonusRunTest : public RunTest {
  protected:
    // Stage 5 (no boss), past the tutorial; plane and hovercraft levels set so that their drops can come.
    void Corrida(int fase = 5) {
        SaveDeJogador(fase);
        Carrega(Tipo::Normal);
        Vu().levelVeiculo = 1;
        Vu().levelHovercraft = 1;
        Vu().levelEspecial = 1;
        Obj().randomVeiculo = 2;
        Obj().randomHovercraft = 2;
        Gp().metaVarsk = 1000.0;
        Gp().varsk = 0.0;
    }

    int Ativos(size_t pool) {
        int n = 0;
        for (const auto& c : Obj().bonusPools[pool].copias())
            if (c && c->activeSelf()) ++n;
        return n;
    }
    // Active copies per pool, all fourteen.
    std::vector<int> Placar() {
        std::vector<int> v;
        for (size_t k = 0; k < 14; ++k)
            v.push_back(Ativos(k));
        return v;
    }
    // Every pick-up back in its pool, counters of the road reset.
    void Limpa() {
        for (auto& p : Obj().bonusPools)
            for (const auto& c : p.copias())
                if (c) c->SetActive(false);
        Obj().bonusAtivos.clear();
        Obj().qtdBonusNaTela = 0;
    }
};
