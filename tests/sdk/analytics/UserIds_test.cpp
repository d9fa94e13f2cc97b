/*
 * Checks how user ids are gathered from the game, the platform helper and the analytics service,
 * and how they are sent as events. Tests script the helper's answers, open the gate or leave it
 * closed, then run frames until the gathering task ends. A RecordingLogger shows what was sent,
 * and a cancellation token ends waits that would otherwise go on. Ids that cannot be had are left
 * out of the map, and the rest still goes out.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "AnalyticsTest.h"
#include "RecordingLogger.h"
#include "sdk/analytics/IAnalyticsLoggerExtensions.h"
#include "sdk/analytics/UserIds.h"
#include "sdk/core/InvalidOperationException.h"

using namespace Zendrel::Analytics;
using Zendrel::Analytics::UserId::UserIds;

namespace {

class UserIdsTest : public AnalyticsTest {
  protected:
    // The map pointer must not be null. The set sorts the keys, so a test that cares about their
    // order has to look at the map itself.
    std::set<std::string> Keys(const ParameterMap& ids) {
        std::set<std::string> keys;
        for (const auto& [key, value] : *ids)
            keys.insert(key);
        return keys;
    }
    // Failed outcomes cover two ids, while the Android id and the analytics instance id are made
    // empty, so both ways of having no id are tried. Call it before gathering starts.
    void RefuseEverything() {
        services::SimUserIdsNative::Script script;
        script.appSetId.outcome = services::SimOutcome::Failure(0);
        script.playGamesPlayerId.outcome = services::SimOutcome::Failure(0);
        script.androidId.value.clear();
        userIds_ = services::SimUserIdsNative::Create(script);
        services::AnalyticsServices::SetUserIdsNative(userIds_);
        analytics_->SetInstanceId(std::string());
    }

    // Declared before logger_, which keeps a pointer to it, so the list is destroyed after the
    // logger.
    std::vector<std::string> calls_;
    RecordingLogger logger_{&calls_, "r"};
    engine::CancellationTokenSource cancel_;
};

TEST_F(UserIdsTest, TheShortcutsBuildTheMapInOrderAndRefuseAnOddCount) {
    IAnalyticsLoggerExtensions::LogEvent(logger_, "battle_play", "stage", 3);
    ASSERT_EQ(logger_.lastParameters->size(), 1u);

    // The list has three items, so "c" has no value. The throw must come before the logger is
    // reached, which is why calls_ still holds one line.
    EXPECT_THROW(IAnalyticsLoggerExtensions::LogEvent(logger_, "e", "a", 1, {"b", 2, "c"}),
                 Zendrel::Core::InvalidOperationException);
    EXPECT_EQ(calls_.size(), 1u);

    // A repeated key keeps one entry with the last value: "a" goes from 1 to 9 and the map has two
    // entries, not three.
    IAnalyticsLoggerExtensions::LogEvent(logger_, "e", "a", 1, {"b", 2, "a", 9});
    EXPECT_EQ(*logger_.lastParameters, (AnalyticsParameters{{"a", 9}, {"b", 2}}));
    try {
        IAnalyticsLoggerExtensions::LogEvent(logger_, "e", "a", 1, {"b"});
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Expected an even parameter count");
    }
}

TEST_F(UserIdsTest, EveryKnownIdIsGathered) {
    OpenGate();
    UserIds::SetUserId("player-7");
    auto gather = UserIds::GetUserIdsAsync(cancel_.Token());
    ASSERT_TRUE(FramesUntil([&] { return gather.IsCompleted(); }, 120));
    const auto ids = gather.Result();
    EXPECT_EQ(Keys(ids),
              (std::set<std::string>{"game_userId", "GooglePlayServices_appSetId", "GooglePlayGames_playerId",
                                     "androidId", "Firebase_analyticsId"}));
    EXPECT_EQ(ids->begin()->first, "game_userId");
    EXPECT_EQ(ids->Find("Firebase_analyticsId")->ToText(), services::SimAnalyticsService::kDefaultInstanceId);
}

// With no ids, no event is sent at all, not even an empty one. Both tasks still succeed, and
// refusals are not logged as exceptions.
TEST_F(UserIdsTest, WithNoIdAnywhereNothingIsSent) {
    OpenGate();
    RefuseEverything();
    auto send = IAnalyticsLoggerExtensions::SendUserIdsAsync(logger_, cancel_.Token());
    auto firebaseId = IAnalyticsLoggerExtensions::SendFirebaseIdAsync(logger_, cancel_.Token());
    ASSERT_TRUE(FramesUntil([&] { return send.IsCompleted() && firebaseId.IsCompleted(); }, 120));
    EXPECT_TRUE(send.IsCompletedSuccessfully());
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(log_->Count(engine::LogLevel::Exception), 0u);
}

// Cancelling ends the wait at the gate but not the sending: the task succeeds, the interruption is
// logged once, and four of the five ids go out. The Firebase id is the one missing.
TEST_F(UserIdsTest, AClosedGateHoldsTheIdsUntilTheTokenFiresThenThePartialMapGoesOut) {
    UserIds::SetUserId("player-7");
    auto send = IAnalyticsLoggerExtensions::SendUserIdsAsync(logger_, cancel_.Token());
    Frames(30);
    EXPECT_FALSE(send.IsCompleted());
    cancel_.Cancel();
    ASSERT_TRUE(FramesUntil([&] { return send.IsCompleted(); }, 10));
    EXPECT_TRUE(send.IsCompletedSuccessfully());
    EXPECT_EQ(log_->Count(engine::LogLevel::Exception), 1u);
    ASSERT_EQ(calls_, std::vector<std::string>{"r:LogEvent user_ids +4"});
    EXPECT_FALSE(logger_.lastParameters->Contains("Firebase_analyticsId"));
}

TEST_F(UserIdsTest, AHelperThatNeverAnswersOrFailsLeavesItsIdsOut) {
    OpenGate();
    services::SimUserIdsNative::Script script;
    script.appSetId.outcome = services::SimOutcome::NeverAnswers();
    userIds_ = services::SimUserIdsNative::Create(script);
    services::AnalyticsServices::SetUserIdsNative(userIds_);
    auto pending = UserIds::GetUserIdsAsync(cancel_.Token());
    Frames(20);
    EXPECT_FALSE(pending.IsCompleted());
    cancel_.Cancel();
    ASSERT_TRUE(FramesUntil([&] { return pending.IsCompleted(); }, 10));
    // One helper id that never answers costs the others from the helper too, although they were
    // scripted to work. The Firebase id does not depend on the helper and is still there.
    EXPECT_EQ(Keys(pending.Result()), std::set<std::string>{"Firebase_analyticsId"});

    script.appSetId.outcome = services::SimOutcome::Success();
    script.androidId.outcome = services::SimOutcome::ThrowsAtOnce("no id");
    services::AnalyticsServices::SetUserIdsNative(services::SimUserIdsNative::Create(script));
    // cancel_ has already fired, so reusing its token would cut this gathering short. Here a throw
    // drops only the Android id; the other two helper ids are kept.
    engine::CancellationTokenSource fresh;
    auto failing = UserIds::GetUserIdsAsync(fresh.Token());
    ASSERT_TRUE(FramesUntil([&] { return failing.IsCompleted(); }, 120));
    EXPECT_EQ(Keys(failing.Result()),
              (std::set<std::string>{"GooglePlayServices_appSetId", "GooglePlayGames_playerId",
                                     "Firebase_analyticsId"}));
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Exception, "no id"));
}

TEST_F(UserIdsTest, TheStartUpHookSendsTheInstanceIdOnceThroughTheManager) {
    OpenGate();
    // The attribution service is marked ready by hand, since this test does not run the manager's
    // own start.
    attribution_->SetInitialized(true);
    AnalyticsManager::InitializeSendFirebaseId();
    ASSERT_TRUE(FramesUntil([&] { return !attribution_->EventNames().empty(); }, 120));
    EXPECT_EQ(attribution_->EventNames(), std::vector<std::string>{"firebase_id"});
    EXPECT_EQ(attribution_->Calls().back().fields["parameters"]["analytics_id"],
              services::SimAnalyticsService::kDefaultInstanceId);
    EXPECT_TRUE(analytics_->Events().empty());  // the analytics service drops its own id
    // The manager counts the event once, even though one of its services dropped it.
    EXPECT_EQ(AnalyticsManager::Instance().GetEventCount("firebase_id"), 1);
}

}  // namespace
