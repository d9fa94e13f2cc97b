#include <gtest/gtest.h>

#include "game/bonus/BonusFixture.h"

namespace {

using CorridaTest = BonusRunTest;

// A run left to itself: cars come, the automatic fire destroys them, their drops drift back to the car.
TEST_F(CorridaTest, DropsOfDestroyedCarsReachTheRunCounters) {
    Corrida(2);
    size_t copias = Obj().TotalDeCopias();
    Toca();
    Segundos(40);
    EXPECT_GT(Gp().totalMoedas, 0);
    EXPECT_GE(Obj().qtdBonusNaTela, 0);
    EXPECT_EQ(Obj().TotalDeCopias(), copias);  // every drop came from the pools
}

}  // namespace
