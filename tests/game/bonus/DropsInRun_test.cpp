#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/bonus/Bonus.h"
#include "game/bonus/BonusFixture.h"

namespace {

using DropsInRunTest = BonusRunTest;

// A run left to itself: cars come, the automatic fire destroys them, their drops drift back to the car.
TEST_F(DropsInRunTest, DropsOfDestroyedCarsReachTheRunCounters) {
    Corrida(2);
    size_t copias = Obj().TotalDeCopias();
    Toca();
    Segundos(40);
    EXPECT_GT(Gp().totalMoedas, 0);
    // The counted drops on the road are the counted pick-ups still active.
    int naTela = 0;
    for (auto* b : engine::GameObject::FindObjectsOfType<Bonus>())
        if (b->contaNaTela) ++naTela;
    EXPECT_EQ(Obj().qtdBonusNaTela, naTela);
    EXPECT_EQ(Obj().TotalDeCopias(), copias);  // every drop came from the pools
}

}  // namespace
