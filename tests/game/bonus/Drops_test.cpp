#include <gtest/gtest.h>

#include <vector>

#include "game/bonus/BonusFixture.h"
#include "game/car/MoveCarro.h"

namespace {

using DropsTest = BonusRunTest;

TEST_F(DropsTest, FixedDropsGoToTheirPoolWithTheirFlagsAndCount) {
    Corrida();
    struct Caso {
        int qualBonus;
        size_t pool;
        bool conta;
    };
    for (Caso c : {Caso{1, 1, true}, Caso{2, 2, true}, Caso{3, 3, true}, Caso{5, 5, false}, Caso{6, 6, true},
                   Caso{7, 7, true}, Caso{8, 8, true}, Caso{9, 9, true}, Caso{10, 10, false},
                   Caso{11, 13, true}, Caso{12, 11, true}, Caso{13, 12, true}}) {
        SCOPED_TRACE(c.qualBonus);
        Limpa();
        Obj().ultraNaTela = Obj().bulletNaTela = Obj().especialNaTela = false;
        Obj().CriaBonus({1.0f, 3.0f, 20.0f}, c.qualBonus);
        std::vector<int> esperado(14, 0);
        esperado[c.pool] = 1;
        EXPECT_EQ(Placar(), esperado);
        EXPECT_EQ(Obj().qtdBonusNaTela, c.conta ? 1 : 0);
        auto* go = Obj().bonusPools[c.pool].at(0);
        EXPECT_FLOAT_EQ(go->transform().position().y, 0.0f);
        ASSERT_EQ(Obj().bonusAtivos.size(), 1u);
        EXPECT_EQ(Obj().bonusAtivos[0].get(), go);
    }
    // Pool 6 raises the special flag, 7 the Bullet flag and 8 the Ultra flag.
    Limpa();
    Obj().ultraNaTela = Obj().bulletNaTela = Obj().especialNaTela = false;
    Obj().CriaBonus({0, 0, 20}, 6);
    EXPECT_TRUE(Obj().especialNaTela);
    Obj().CriaBonus({0, 0, 20}, 7);
    EXPECT_TRUE(Obj().bulletNaTela);
    EXPECT_FALSE(Obj().ultraNaTela);
    Obj().bulletNaTela = false;
    Obj().CriaBonus({0, 0, 20}, 8);
    EXPECT_TRUE(Obj().ultraNaTela);
}

TEST_F(DropsTest, CrowdedRoadTurnsRandomDropsIntoCoinsButNotFixedOnes) {
    Corrida();
    for (int i = 0; i < 300; ++i) {
        Limpa();
        Obj().qtdBonusNaTela = 2;
        Obj().CriaBonus({0, 0, 20}, 0);
        auto placar = Placar();
        EXPECT_GE(placar[0], 1);
        EXPECT_LE(placar[0], 3);
        for (size_t k = 1; k < 14; ++k)
            ASSERT_EQ(placar[k], 0) << "pool " << k;
    }
    Limpa();
    Obj().qtdBonusNaTela = 2;
    Obj().CriaBonus({0, 0, 20}, 2);
    EXPECT_EQ(Ativos(2), 1);
    EXPECT_EQ(Obj().qtdBonusNaTela, 3);
    // A negative count is repaired first.
    Limpa();
    Obj().qtdBonusNaTela = -4;
    Obj().CriaBonus({0, 0, 20}, 1);
    EXPECT_EQ(Obj().qtdBonusNaTela, 1);
}

TEST_F(DropsTest, RunCapsCountAttemptsNotDrops) {
    Corrida();
    // Ultra (pool 8): the third attempt of the run gives coins, even when the first two never stayed out.
    for (int i = 1; i <= 3; ++i) {
        Limpa();
        Obj().ultraNaTela = Obj().bulletNaTela = false;
        Obj().CriaBonus({0, 0, 20}, 8);
        EXPECT_EQ(Ativos(8), i < 3 ? 1 : 0) << i;
        EXPECT_EQ(Ativos(0) > 0, i == 3) << i;
    }
    EXPECT_EQ(Obj().qtdBulletDados, 3);
    // Either flag blocks both Ultra and Bullet, without counting an attempt.
    Limpa();
    Obj().ultraNaTela = true;
    Obj().CriaBonus({0, 0, 20}, 7);
    EXPECT_EQ(Ativos(7), 0);
    EXPECT_EQ(Obj().qtdUltraDados, 0);
    // Gems: two a run.
    Obj().ultraNaTela = false;
    for (int i = 1; i <= 3; ++i) {
        Limpa();
        Obj().CriaBonus({0, 0, 20}, 10);
        EXPECT_EQ(Ativos(10), i < 3 ? 1 : 0) << i;
    }
    // Specials: two a run, and none while one is out.
    Limpa();
    Obj().especialNaTela = true;
    Obj().CriaBonus({0, 0, 20}, 6);
    EXPECT_EQ(Ativos(6), 0);
    Obj().especialNaTela = false;
    Obj().CriaBonus({0, 0, 20}, 6);
    EXPECT_EQ(Ativos(6), 1);  // the second attempt; the blocked one counted
    Limpa();
    Obj().especialNaTela = false;
    Obj().CriaBonus({0, 0, 20}, 6);
    EXPECT_EQ(Ativos(6), 0);
    EXPECT_EQ(Obj().qtdEspeciaisDados, 3);
    // The plane allowance of the run.
    Obj().randomVeiculo = 1;
    for (int i = 1; i <= 2; ++i) {
        Limpa();
        Obj().CriaBonus({0, 0, 20}, 9);
        EXPECT_EQ(Ativos(9), i < 2 ? 1 : 0) << i;
    }
}

TEST_F(DropsTest, ScoreNearTheGoalStopsPlanesAndHovercrafts) {
    Corrida();
    struct Caso {
        double parte;
        int qualBonus;
        size_t pool;
        bool cai;
    };
    for (Caso c : {Caso{0.74, 9, 9, true}, Caso{0.76, 9, 9, false}, Caso{0.79, 11, 13, true},
                   Caso{0.81, 11, 13, false}}) {
        SCOPED_TRACE(c.parte);
        Limpa();
        Obj().qtdVeiculosDados = Obj().qtdHovercraftsDados = 0;
        Gp().varsk = Gp().metaVarsk * c.parte;
        Obj().CriaBonus({0, 0, 20}, c.qualBonus);
        EXPECT_EQ(Ativos(c.pool), c.cai ? 1 : 0);
        EXPECT_EQ(Ativos(0) > 0, !c.cai);
    }
}

TEST_F(DropsTest, WhatThePlayerCannotUseIsRedrawnAmongPlainPowerUps) {
    Corrida();
    Vu().levelVeiculo = 0;
    Vu().levelHovercraft = 0;
    ASSERT_TRUE(Obj().dronesDisponiveis.empty());
    for (int qual : {4, 9, 11}) {
        for (int i = 0; i < 40; ++i) {
            Limpa();
            Obj().CriaBonus({0, 0, 20}, qual);
            auto placar = Placar();
            EXPECT_EQ(placar[4] + placar[9] + placar[13], 0) << qual;
            EXPECT_EQ(placar[0] > 0 || placar[1] + placar[2] + placar[3] == 1, true) << qual;
        }
    }
}

TEST_F(DropsTest, BossApproachAndIntroRunHoldBackDrops) {
    Corrida();
    Obj().dronesDisponiveis = {0};  // a drone owned, so that its drop is not redrawn first
    Vu().paraEventos = true;
    for (int qual : {4, 6, 7, 8, 9}) {
        Limpa();
        Obj().ultraNaTela = Obj().bulletNaTela = Obj().especialNaTela = false;
        Obj().CriaBonus({0, 0, 20}, qual);
        std::vector<int> umaMoeda(14, 0);
        umaMoeda[0] = 1;
        EXPECT_EQ(Placar(), umaMoeda) << qual;
    }
    Vu().paraEventos = false;
    Obj().tutorial = 0;
    for (int qual : {9, 10, 11, 12}) {
        Limpa();
        Obj().qtdGemasDadas = Obj().qtdVeiculosDados = Obj().qtdHovercraftsDados = 0;
        Obj().CriaBonus({0, 0, 20}, qual);
        EXPECT_EQ(Ativos(0), 1) << qual;
    }
}

TEST_F(DropsTest, FlyingGivesLootOnlyAndGemsPassTheirCap) {
    Corrida();
    MoveCarro::Instance->aviao = true;
    int gemas = 0, sacos = 0, n = 2000;
    for (int i = 0; i < n; ++i) {
        Limpa();
        Obj().CriaBonus({0, 0, 20}, i % 2 == 0 ? 0 : 8);
        auto placar = Placar();
        int outros = 0;
        for (size_t k = 1; k < 14; ++k)
            if (k != 5 && k != 10) outros += placar[k];
        ASSERT_EQ(outros, 0);
        if (placar[10])
            ++gemas;
        else if (placar[5])
            ++sacos;
        else
            ASSERT_EQ(placar[0], 3);
    }
    // 4 % gems, then a quarter of the rest as the coin bag.
    EXPECT_NEAR(gemas / double(n), 0.04, 0.015);
    EXPECT_NEAR(sacos / double(n), 0.96 * 0.25, 0.035);
    EXPECT_GT(gemas, 2);  // far past the two gems of a run on the road
}

TEST_F(DropsTest, FullPoolsStillCountAndRareKindsFallBack) {
    Corrida();
    Limpa();
    Obj().CriaBonus({0, 0, 20}, 9);
    EXPECT_EQ(Ativos(9), 1);
    Obj().CriaBonus({0, 0, 20}, 9);  // its single copy is out: the coin bag instead
    EXPECT_EQ(Ativos(5), 1);
    EXPECT_EQ(Obj().qtdBonusNaTela, 2);
    for (int i = 0; i < 5; ++i)
        Obj().CriaBonus({0, 0, 20}, 1);
    Obj().CriaBonus({0, 0, 20}, 1);  // pool 1 (five copies) is full
    EXPECT_EQ(Ativos(1), 5);
    EXPECT_EQ(Obj().qtdBonusNaTela, 8);
    // The death sweep takes every listed pick-up off and resets the count; the list stays.
    Obj().RetiraBonus();
    EXPECT_EQ(Obj().qtdBonusNaTela, 0);
    for (size_t k = 0; k < 14; ++k)
        EXPECT_EQ(Ativos(k), 0);
    EXPECT_EQ(Obj().bonusAtivos.size(), 7u);
    Obj().CriaBonus({0, 0, 20}, 1);
    EXPECT_EQ(Obj().bonusAtivos.size(), 7u);  // placed again, listed once
    // Nothing drops while the player is dead.
    Limpa();
    Vu().vivo = false;
    Obj().CriaBonus({0, 0, 20}, 1);
    EXPECT_EQ(Ativos(1), 0);
}

TEST_F(DropsTest, RandomDropsFollowTheirDrawsAndStayCoinsMostly) {
    Corrida();
    int moedas = 0, n = 1000;
    for (int i = 0; i < n; ++i) {
        Limpa();
        Obj().ultraNaTela = Obj().bulletNaTela = Obj().especialNaTela = false;
        Obj().CriaBonus({0, 0, 20}, 0);
        if (Ativos(0) > 0) ++moedas;
    }
    // P(a = 0 before the gates) is at least 0.35 × 0.75 × ...; every gate and cap only adds coins.
    EXPECT_GT(moedas, n / 2);
    EXPECT_LT(moedas, n);
}

}  // namespace
