/*
 * Checks how PlayerData turns save keys into profile and ranking values: defaults, rounding, level
 * groups, time stamps and deletion of absent values. PlayerData and Save() work on the same
 * SaveGame instance, so a test writes a raw key through one and reads the result through the
 * other. Where the stored form matters, a frame is run first so that the change reaches the disk.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "HeldHttpTransport.h"
#include "SaveFolderFixture.h"
#include "engine/net/Http.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/ServerTime.h"

namespace {

class PlayerDataTest : public SaveFolderTest {
  protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        // The server time is shared by the process, so it is reset before and after each test; one
        // test's offset would otherwise shift another's stamps.
        ServerTime::ResetForTests();
        // A fixed device time, which the score test's server answer is set against.
        clock_->SetUtcTicks(engine::DateTime::ParseIso8601("2026-03-04T05:06:07Z")->Ticks());
    }
    void TearDown() override {
        ServerTime::ResetForTests();
        SaveFolderTest::TearDown();
    }
    SaveGame& Save() { return SaveGame::Instance(); }
};

TEST_F(PlayerDataTest, ASaveWithoutTheKeysReadsTheDefaults) {
    EXPECT_EQ(PlayerData::Name(), engine::Localization::Get("voce"));
    EXPECT_EQ(PlayerData::Picture(), PlayerData::UnknownPicture);
    EXPECT_EQ(PlayerData::Level(), 0);
    EXPECT_EQ(PlayerData::CurrentBoss(), 1);
    EXPECT_EQ(PlayerData::DefeatedBosses(), 0);
    EXPECT_EQ(PlayerData::RankingPrivateId(), std::nullopt);
    EXPECT_EQ(PlayerData::RankingPublicId(), std::nullopt);
    EXPECT_EQ(PlayerData::RankingObsoleteId(), 0);
    EXPECT_EQ(PlayerData::RankingScore(), 0.0);
    EXPECT_EQ(PlayerData::RankingScorePrevious(), 0.0);
    EXPECT_EQ(PlayerData::RankingLevelGroup(), 1);
    EXPECT_EQ(PlayerData::GlobalRankingData(), std::nullopt);
    EXPECT_EQ(PlayerData::GroupRankingDataPrevious(), std::nullopt);
    EXPECT_EQ(PlayerData::RankingSeasonPendingReward(), RankingSeason::Invalid());
    EXPECT_EQ(PlayerData::RankingLastSeasonRewarded(), RankingSeason::Invalid());
    EXPECT_EQ(PlayerData::RankingScoreSaveTime(), engine::DateTime::UnixEpoch);
    EXPECT_EQ(PlayerData::RankingDownloadTime(), engine::DateTime::UnixEpoch);
    EXPECT_EQ(PlayerData::RankingScoreUploadTime(), engine::DateTime::UnixEpoch);
    // Reading defaults must not write them into the save.
    EXPECT_FALSE(Save().syncQueued());
}

// Ties go to the even neighbour: 12.5 reads 12 but 13.5 reads 14, and -2.5 reads -2. At 1e15 a
// double still holds the half exactly, so that case is a true tie too, far beyond the range of a
// 32-bit integer.
TEST_F(PlayerDataTest, ScoresReadRoundedHalfToEven) {
    const std::pair<double, double> cases[] = {{12.5, 12.0},  {13.5, 14.0},      {2.5, 2.0},
                                               {3.5, 4.0},    {-2.5, -2.0},      {12.49, 12.0},
                                               {12.51, 13.0}, {1e15 + 0.5, 1e15}};
    for (const auto& [stored, read] : cases) {
        SCOPED_TRACE(stored);
        Save().Save("varskTotalGrande", stored);
        Save().Save("varskTotalUltima", stored);
        EXPECT_EQ(PlayerData::RankingScore(), read);
        EXPECT_EQ(PlayerData::RankingScorePrevious(), read);
    }
    // Written unrounded.
    PlayerData::SetRankingScorePrevious(7.5);
    EXPECT_EQ(Save().Load("varskTotalUltima", 0.0), 7.5);
}

// Levels 1 to 5 are group 1, 6 to 10 group 2, and 16 opens group 4. Zero and the negative level
// tested also fall in group 1, so a save without a level has a valid group.
TEST_F(PlayerDataTest, LevelsComeInGroupsOfFive) {
    const std::pair<int32_t, int32_t> cases[] = {{0, 1},  {1, 1},  {5, 1},  {6, 2}, {10, 2},
                                                 {11, 3}, {15, 3}, {16, 4}, {-3, 1}};
    for (const auto& [level, group] : cases) {
        SCOPED_TRACE(level);
        Save().Save("nivel", level);
        EXPECT_EQ(PlayerData::RankingLevelGroup(), group);
    }
}

TEST_F(PlayerDataTest, SettingTheScoreStampsItsTimeInTheSameWrite) {
    // A trusted clock one hour ahead of the device's.
    auto transport = std::make_shared<HeldHttpTransport>();
    engine::Http::SetTransport(transport);
    // The request has to be waiting before Answer is called, as an answer with nothing waiting is
    // dropped.
    auto check = ServerTime::Instance().TryConnectingAsync();
    // 06:06:07 against the device's 05:06:07 gives the offset of one hour.
    transport->Answer(200, "Wed, 04 Mar 2026 06:06:07 GMT");
    engine::Http::SetTransport(nullptr);
    ASSERT_TRUE(ServerTime::Instance().HasServerTime());

    // Taken before the score is set. The test's clock stands still between the two calls, so the
    // stamps can be compared tick for tick.
    const engine::DateTime stamped = ServerTime::Instance().Now();
    EXPECT_EQ((stamped - engine::DateTime::UtcNow()).TotalHours(), 1.0);
    PlayerData::SetRankingScore(1234.5);
    Frame();
    // One write carries both keys, so the disk never holds a new score with the old time.
    EXPECT_EQ(writes_, 1);
    const Json disk = DiskSave();
    EXPECT_EQ(disk["varskTotalGrande"]["__type"], "double");
    EXPECT_EQ(disk["varskTotalGrande"]["value"], 1234.5);
    ASSERT_TRUE(disk.contains("rankingScoreSaveTime"));
    EXPECT_EQ(PlayerData::RankingScoreSaveTime().Ticks(), stamped.Ticks());
    // Only reading rounds: the disk keeps 1234.5, and the tie reads as the even 1234.
    EXPECT_EQ(PlayerData::RankingScore(), 1234.0);
}

TEST_F(PlayerDataTest, RecordsAndIdsRoundTripAndAbsentValuesDeleteTheirKeys) {
    RankingData table;
    table.entries = {{"pub-1", "Ana", 3, 99.5}, {"pub-2", "Rui", 100, 12.0}};
    table.level_group = 2;
    table.season = {2026, 9};
    table.CacheTag = "\"etag-7\"";
    PlayerData::SetGroupRankingData(table);
    PlayerData::SetRankingSeasonPendingReward({2026, 8});
    PlayerData::SetRankingPublicId(std::string("pub-1"));
    // Lets the queued changes reach the disk before the facade is dropped; the reset would
    // otherwise leave nothing to read back.
    Frame();

    // Read back from the file a fresh facade opens.
    SaveGame::ResetForTests();
    EXPECT_EQ(PlayerData::GroupRankingData(), table);
    EXPECT_EQ(PlayerData::GroupRankingData()->entries[1].picture, 100);
    EXPECT_EQ(PlayerData::RankingSeasonPendingReward(), (RankingSeason{2026, 8}));
    EXPECT_EQ(PlayerData::RankingPublicId(), "pub-1");
    const Json disk = DiskSave();
    EXPECT_EQ(disk["groupRanking"]["value"]["season"]["index"], 9);
    // A season is stored as a plain object with its year and index, both inside the table and
    // under its own key.
    EXPECT_EQ(disk["rankingSeasonPendingReward"]["value"], (Json{{"year", 2026}, {"index", 8}}));

    // An absent value removes its key instead of storing a null, so the next read gives nullopt as
    // in a new save.
    PlayerData::SetGroupRankingData(std::nullopt);
    PlayerData::SetRankingPublicId(std::nullopt);
    EXPECT_FALSE(Save().KeyExists("groupRanking"));
    EXPECT_FALSE(Save().KeyExists("rankingPublicId"));
}

TEST_F(PlayerDataTest, TheProfileReadsTheSaveKeys) {
    Save().Save("nome", "Bia");
    Save().Save("personagem", 7);
    Save().Save("faseAtual", 12);
    EXPECT_EQ(PlayerData::Name(), "Bia");
    EXPECT_EQ(PlayerData::Picture(), 7);
    EXPECT_EQ(PlayerData::CurrentBoss(), 12);
    // Bosses are counted from 1, so the defeated ones are one fewer than the current: 12 gives 11,
    // and the default 1 gives 0.
    EXPECT_EQ(PlayerData::DefeatedBosses(), 11);
}

}  // namespace
