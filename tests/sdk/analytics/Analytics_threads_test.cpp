/*
 * Checks that answers and file writes handled on other threads reach analytics state through the
 * main thread. The tests start a thread or a background write, keep running frames while it works,
 * and then compare the final state. Joining a thread only proves that its answer was handed over;
 * the frames after it are what apply the answer.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "AnalyticsTest.h"
#include "sdk/analytics/EventComboTracker.h"
#include "sdk/analytics/SingularAnalyticsLogger.h"
#include "sdk/analytics/UserIds.h"

using namespace Zendrel::Analytics;
using Json = nlohmann::ordered_json;

namespace {

using AnalyticsThreadsTest = AnalyticsTest;

// Answers keep coming on client threads while the main thread reads what they set.
TEST_F(AnalyticsThreadsTest, AttributionAnswersFromClientThreadsOnlyChangeStateOnTheMainThread) {
    OpenGate();
    engine::CancellationTokenSource dispose;
    Loggers::SingularAnalyticsLogger logger(dispose.Token());
    std::atomic<bool> done{false};
    std::thread client([&] {
        for (int i = 0; i < 50; ++i)
            attribution_->DeliverAttribution(Json{{"click", i}});
        // Set after the last delivery, so once the loop below ends all 50 answers have been handed
        // over.
        done = true;
    });
    size_t reads = 0;
    while (!done) {
        Frame();
        // This read overlaps with the deliveries, so changing the map on the client's thread would
        // be a data race here.
        reads += logger.Attribution().size();
    }
    client.join();
    // Answers that arrived after the loop's last frame are applied in these two.
    Frames(2);
    // The clicks run from 0 to 49 and a later answer replaces an earlier one. The number is kept
    // as text under a prefixed key.
    EXPECT_EQ(logger.Attribution().at("sin_click"), "49");
    EXPECT_TRUE(logger.AttributionReceived());
    (void)reads;
}

// Counts change on the main thread while earlier snapshots are written on a worker.
TEST_F(AnalyticsThreadsTest, CountingGoesOnWhileSnapshotsAreWritten) {
    auto tracker = EventComboTracker::Create(Path("counts.data"), false);
    for (int frame = 0; frame < 40; ++frame) {
        for (int i = 0; i < 5; ++i)
            tracker->IncrementCount("tick");
        Frame();
    }
    ASSERT_TRUE(FramesUntil([&] { return !tracker->IsSavingFile(); }));
    // 40 frames of 5 counts make 200, so no count was lost while an older snapshot was being
    // written.
    EXPECT_EQ(ReadFile("counts.data"), R"({"tick":200.0})");
}

// The helper answers its listeners on its own threads; the ids are written on the main thread.
TEST_F(AnalyticsThreadsTest, UserIdAnswersFromHelperThreadsCompleteOnTheMainThread) {
    OpenGate();
    services::SimUserIdsNative::Script script;
    // Neither id answers by itself, so the gathering stays open until AnswerPending supplies both.
    script.appSetId.outcome = services::SimOutcome::NeverAnswers();
    script.playGamesPlayerId.outcome = services::SimOutcome::NeverAnswers();
    userIds_ = services::SimUserIdsNative::Create(script);
    services::AnalyticsServices::SetUserIdsNative(userIds_);
    engine::CancellationTokenSource cancel;
    auto gather = UserId::UserIds::GetUserIdsAsync(cancel.Token());
    std::thread helper([&] { userIds_->AnswerPending("late-id"); });
    helper.join();
    // The helper has already finished here; the frames let the main thread take up its answer and
    // complete the task.
    ASSERT_TRUE(FramesUntil([&] { return gather.IsCompleted(); }, 120));
    EXPECT_EQ(gather.Result()->Find("GooglePlayServices_appSetId")->ToText(), "late-id");
    EXPECT_EQ(gather.Result()->Find("GooglePlayGames_playerId")->ToText(), "late-id");
}

}  // namespace
