/*
 * Runs the ranking controller against a simulated server and compares the requests it makes with
 * what ends up in the save. A start waits for trusted time, takes the season from it, downloads
 * the global and the group document of this season and the last, and uploads the player's row if
 * it earns a place. Tests set up the server, the player and the saved documents first, then create
 * the controller and let it run with Settle. Asked gives the requests in order with their status,
 * so a missing or extra download shows at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RankingFixture.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonText.h"
#include "game/liveops/RankingNetworking.h"

namespace {

using Strings = std::vector<std::string>;
// These match the folder names on the server: 2025-52 for the current season and 2025-51 for the
// one before.
const RankingSeason kNow(2025, 52);
const RankingSeason kLast(2025, 51);

class RankingDataControllerTest : public RankingTest {};

TEST_F(RankingDataControllerTest, NothingIsAskedBeforeTrustedTimeAndTheSeasonIsTheTrustedOne) {
    Server(Json::object(), false);
    auto& controller = Controller();
    Settle(controller, 1.0);
    EXPECT_TRUE(controller.IsInitializing());
    EXPECT_FALSE(controller.CurrentSeason().IsValid());
    EXPECT_EQ(Asked(), Strings{});

    Server(Json::object());
    // The controller created above is still waiting; it goes on by itself once the time is
    // trusted, with no second start.
    ServerTime::Instance().TryConnectingAsync().Forget();
    Settle(controller);
    EXPECT_EQ(controller.CurrentSeason(), kNow);
    EXPECT_EQ(controller.PreviousSeason(), kLast);
    EXPECT_EQ(Asked(), (Strings{"GET 2025-52/global.json 404", "GET 2025-52/group-1.json 404",
                                "GET 2025-51/global.json 404", "GET 2025-51/group-1.json 404"}));
    EXPECT_NEAR((RankingDataController::Now() - PlayerData::RankingDownloadTime()).TotalSeconds(), 0.0, 0.1);
    // The 404 answers are not failures: a document for the season is saved all the same, and the
    // download time is set.
    ASSERT_TRUE(PlayerData::GlobalRankingData());
    EXPECT_EQ(PlayerData::GlobalRankingData()->Season(), kNow);
}

TEST_F(RankingDataControllerTest, ThisSeasonsDocumentsAreReusedForAnHourThenAskedForWithTheirTag) {
    const Json global = Document(kNow, {{"a", 900}});
    std::string body;
    // The tag is computed from the serialized text, so the saved copy must be written out exactly
    // as the server writes its document, or the answer would not be 304.
    engine::JsonText::AppendValue(body, global);
    struct Case {
        int minutesAgo;
        Strings asked;
    } const cases[] = {
        {59, {}},
        {61, {"GET 2025-52/global.json 304", "GET 2025-52/group-1.json 304"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutesAgo);
        Server({{"documents",
                 {{"2025-52", {{"global.json", global}, {"group-1.json", Document(kNow, {}, 1)}}}}}});
        // Each round needs its own time connection and an empty journal, so that nothing from the
        // round before is counted.
        ServerTime::ResetForTests();
        engine::Journal::StopCapture();
        engine::Journal::StartCapture();
        RankingData saved = engine::FromJson<RankingData>(global);
        saved.CacheTag = services::SimRankingServer::ETagOf(body);
        PlayerData::SetGlobalRankingData(saved);
        RankingData group = engine::FromJson<RankingData>(Document(kNow, {}, 1));
        std::string groupBody;
        engine::JsonText::AppendValue(groupBody, Document(kNow, {}, 1));
        group.CacheTag = services::SimRankingServer::ETagOf(groupBody);
        PlayerData::SetGroupRankingData(group);
        // Last season's documents are saved as well, which keeps them out of the expected
        // requests.
        PlayerData::SetGlobalRankingDataPrevious(engine::FromJson<RankingData>(Document(kLast, {})));
        PlayerData::SetGroupRankingDataPrevious(engine::FromJson<RankingData>(Document(kLast, {})));
        // Against a trusted time of about 12:00, these are 11:01 and 10:59, one on each side of
        // the hour.
        PlayerData::SetRankingDownloadTime(Utc("2026-01-01T12:00:00Z") -
                                           engine::TimeSpan::FromMinutes(c.minutesAgo));

        auto& controller = Controller();
        Settle(controller);
        EXPECT_EQ(Asked(), c.asked);
        // The controller is removed at once, so that it does not run beside the one of the next
        // round.
        engine::GameObject::DestroyImmediate(controller.gameObject());
    }
}

TEST_F(RankingDataControllerTest, ARisingLevelGroupIsDownloadedAgainAlthoughFresh) {
    Player(0, 11);  // group 3
    // The saved document belongs to group 2 while the player is now in group 3. All else is ten
    // minutes old or less, so a single request is expected.
    RankingData group = engine::FromJson<RankingData>(Document(kNow, {}, 2));
    PlayerData::SetGroupRankingData(group);
    PlayerData::SetGlobalRankingData(engine::FromJson<RankingData>(Document(kNow, {})));
    PlayerData::SetGlobalRankingDataPrevious(engine::FromJson<RankingData>(Document(kLast, {})));
    PlayerData::SetGroupRankingDataPrevious(engine::FromJson<RankingData>(Document(kLast, {})));
    PlayerData::SetRankingDownloadTime(Utc("2026-01-01T11:50:00Z"));
    auto& controller = Controller();
    Settle(controller);
    EXPECT_EQ(Asked(), Strings{"GET 2025-52/group-3.json 404"});
}

TEST_F(RankingDataControllerTest, TheFirstGroupDownloadOfANewSeasonClosesTheOldOne) {
    // Set once for both rounds: the first must leave the 640 alone, or the second would have
    // nothing to move.
    Player(640);
    auto& indicator = engine::GameObject::Create("Premio", false);
    for (bool saved : {false, true}) {
        SCOPED_TRACE(saved);
        SaveGame::Instance().DeleteKey("groupRanking");
        if (saved) PlayerData::SetGroupRankingData(engine::FromJson<RankingData>(Document(kLast, {}, 1)));
        RankingDataController::ResetForTests();
        auto& controller = Controller();
        controller._prizeIndicator = &indicator;
        Settle(controller);
        if (!saved) {
            // Without a saved group document there is nothing to close.
            EXPECT_EQ(PlayerData::RankingScore(), 640);
            EXPECT_FALSE(PlayerData::RankingSeasonPendingReward().IsValid());
            EXPECT_FALSE(indicator.activeSelf());
        } else {
            // Closing moves the score: 640 goes to the previous season, the current score restarts
            // at 0, and last season is noted as awaiting its reward, which turns the indicator on.
            EXPECT_EQ(PlayerData::RankingScorePrevious(), 640);
            EXPECT_EQ(PlayerData::RankingScore(), 0);
            EXPECT_EQ(PlayerData::RankingSeasonPendingReward(), kLast);
            EXPECT_EQ(PlayerData::RankingLastSeasonRewarded(), kLast);
            EXPECT_EQ(controller.LastSeasonScore(), 640);
            EXPECT_TRUE(indicator.activeSelf());
        }
        engine::GameObject::DestroyImmediate(controller.gameObject());
    }
}

TEST_F(RankingDataControllerTest, TheRowIsUploadedWhenItEntersATopTwentyWithANewerScore) {
    // The group leaderboard is full of better players; the global one has room.
    std::vector<std::pair<std::string, double>> strong;
    // Twenty rows from 5000 down to 4981 leave no place for the player's 700, so the upload can
    // come only from the global list, which has a single row.
    for (int i = 0; i < 20; ++i)
        strong.emplace_back("g" + std::to_string(i), 5000 - i);
    Server(
        {{"documents",
          {{"2025-52",
            {{"global.json", Document(kNow, {{"a", 900}})}, {"group-1.json", Document(kNow, strong, 1)}}}}}});
    Player(700);
    auto& controller = Controller();
    Settle(controller);
    // Four downloads and one upload, which comes last because the lists are needed to tell whether
    // the row gets in.
    ASSERT_EQ(Asked().size(), 5u);
    EXPECT_EQ(Asked().back(), "PUT sim-player-1 200");
    EXPECT_EQ(PlayerData::RankingPublicId(), "sim-player-1");
    EXPECT_EQ(PlayerData::RankingPrivateId(), "sim-private-1");
    EXPECT_NEAR((RankingDataController::Now() - PlayerData::RankingScoreUploadTime()).TotalSeconds(), 0.0,
                0.1);
    const auto stored = server_->StoredRow("sim-player-1");
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["score"], 700.0);
    EXPECT_EQ((*stored)["level_group"], 1);

    // No newer score: the next start uploads nothing.
    engine::GameObject::DestroyImmediate(controller.gameObject());
    // Makes the saved documents count as old, so the second start downloads again and could upload
    // if it wanted to.
    PlayerData::SetRankingDownloadTime(engine::DateTime::UnixEpoch);
    auto& again = Controller();
    Settle(again);
    // Five requests from the first start plus this season's two documents; last season's are not
    // asked for again.
    EXPECT_EQ(Asked().size(), 7u) << "two more documents, no upload";

    // The private id stays between the server and the save.
    for (const auto& line : engine::Journal::Captured())
        EXPECT_EQ(line.find("sim-private-1"), std::string::npos) << line;
    for (const auto& record : log_->Records())
        EXPECT_EQ(record.message.find("sim-private-1"), std::string::npos) << record.message;
}

TEST_F(RankingDataControllerTest, ARowThatEntersNoTopTwentyIsNeverUploaded) {
    Player(0);
    auto& controller = Controller();
    Settle(controller);
    // Just the four downloads: a score of 0 earns no place, so no upload follows and no public id
    // is given.
    EXPECT_EQ(Asked().size(), 4u);
    EXPECT_FALSE(PlayerData::RankingPublicId());
}

TEST_F(RankingDataControllerTest, AFailedOrHangingDownloadFailsTheStartAndTheNextRequestRetries) {
    for (const Json& fault : {Json(500), Json("hang")}) {
        SCOPED_TRACE(fault.dump());
        // Without the saved copy, a global document found later in the round must come from a
        // download.
        SaveGame::Instance().DeleteKey("globalRanking");
        RankingDataController::ResetForTests();
        Server({{"faults", {{"2025-52/global.json", fault}}}});
        auto& controller = Controller();
        log_->Clear();
        // One second beyond the request timeout, so that the hanging request has turned into a
        // failure too.
        Settle(controller, RankingNetworking::RequestTimeoutSeconds + 1);
        EXPECT_FALSE(controller.IsInitializing());
        EXPECT_TRUE(log_->Contains(engine::LogLevel::Exception, "2025-52/global.json"));
        // The other steps still saved what they got.
        EXPECT_TRUE(PlayerData::GroupRankingData());
        EXPECT_FALSE(PlayerData::GlobalRankingData());

        Server(Json::object());
        // Asking for the group ranking is enough to repeat the failed start, and the global
        // document that was missing arrives with it.
        auto group = controller.GetGroupRankingAsync();
        Settle(controller);
        ASSERT_TRUE(group.IsCompletedSuccessfully());
        EXPECT_TRUE(PlayerData::GlobalRankingData());
        engine::GameObject::DestroyImmediate(controller.gameObject());
    }
}

TEST_F(RankingDataControllerTest, TheScreensGetThisSeasonsDocumentsWithThePlayersRowMerged) {
    Server({{"documents",
             {{"2025-52", {{"global.json", Document(kNow, {{"a", 900}, {"b", 100}})}}},
              {"2025-51", {{"global.json", Document(kLast, {{"c", 50}})}}}}}});
    Player(300);
    auto& controller = Controller();
    Frame();
    // Both are asked for after a single frame and read after Settle, so the screens need not wait
    // for the start to finish before asking.
    auto global = controller.GetGlobalRankingAsync();
    auto previous = controller.GetPreviousGlobalRankingAsync();
    Settle(controller);
    ASSERT_TRUE(global.IsCompletedSuccessfully());
    ASSERT_EQ(global.Result()->Entries().size(), 3u);
    // The player's 300 falls between 900 and 100, which makes it the second of three rows.
    EXPECT_EQ(global.Result()->Entries()[1].name, "Me");
    ASSERT_TRUE(previous.IsCompletedSuccessfully());
    // Last season keeps its one row; this season's score is not merged into it.
    EXPECT_EQ(previous.Result()->Entries().size(), 1u);
}

TEST_F(RankingDataControllerTest, ComingSoonTurnsTheStartOff) {
    RemoteDefaults::Set({{"is_ranking_coming_soon", true}});
    auto& controller = Controller();
    Settle(controller);
    // Unlike the wait for trusted time, where this stays true, the start counts as over although
    // nothing was downloaded.
    EXPECT_FALSE(controller.IsInitializing());
    EXPECT_EQ(Asked(), Strings{});
}

}  // namespace
