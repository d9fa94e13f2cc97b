/*
 * Checks that owning a car depends on a save key built from its id being present, not on the value
 * stored, and that an unreadable save counts as owning nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "SaveFolderFixture.h"
#include "game/foundation/CarListData.h"

namespace {

using CarOwnership = SaveFolderTest;

TEST_F(CarOwnership, ACarIsOwnedOnceItsKeyExistsWhateverItsValue) {
    CarData car;
    car.CarID = 5;
    EXPECT_FALSE(car.PlayerHasCar());
    SaveGame::Instance().Save("histCarro5", 0);
    EXPECT_TRUE(car.PlayerHasCar());
    EXPECT_TRUE(CarListData::PlayerHasCar(5));
    // Ids 50 and -5 share a digit with 5, so the key must match in full, sign included.
    EXPECT_FALSE(CarListData::PlayerHasCar(50));
    EXPECT_FALSE(CarListData::PlayerHasCar(-5));
    SaveGame::Instance().DeleteKey("histCarro5");
    EXPECT_FALSE(car.PlayerHasCar());
}

TEST_F(CarOwnership, ASaveThatCannotBeReadOwnsNothingAndSaysSo) {
    WriteBytes(SavePath(), "{ not a save");
    EXPECT_FALSE(CarListData::PlayerHasCar(1));
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "CARLISTDATA: SaveGame.KeyExists COM PROBLEMA"));
}

}  // namespace
