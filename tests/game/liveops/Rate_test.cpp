/*
 * Plays the rating question in the menu scene, from the hook the settlement calls, through the
 * dialog and the simulated store, to the counted events and the saved review state. Each test
 * starts a flow, lets game time pass, clicks the dialog by its object path and then reads three
 * records: the analytics events, the journal and InAppReviewManager. The flow object tells the
 * settlement whether to keep waiting, so the tests also check when it lets go.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/WorkerPool.h"
#include "engine/core/Journal.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/UiDriver.h"
#include "game/liveops/Rate.h"
#include "game/runscreens/ServicosDoRetorno.h"
#include "game/ui/MenuSceneFixture.h"
#include "sdk/analytics/AggregatedAnalyticsLogger.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/review/InAppReviewManager.h"
#include "services/PlayerServices.h"
#include "services/SimStoreReviewService.h"
#include "tests/sdk/analytics/RecordingLogger.h"

namespace {

using Analytics = Zendrel::Analytics::AnalyticsManager;

// Has no behaviour of its own; it is there to run a coroutine on.
class Settlement : public engine::Behaviour {};

// The menu as it ships, with an analytics manager that records every event and the simulated store.
class RatingDialogTest : public MenuSceneTest {
  protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        clock_->SetUtcTicks(engine::DateTime(2026, 1, 1, 12, 0, 0, engine::DateTimeKind::Utc).Ticks());
        InAppReviewManager::ResetForTests();
        // The event counts go to the test's own folder, and the path is set before Instance() is
        // used here. The "+1" in the expected events relies on counts that start afresh.
        Analytics::SetDefaultEventComboSaveFilePath((dir_ / "counts.data").string());
        auto loggers = std::make_shared<Zendrel::Analytics::Loggers::AggregatedAnalyticsLogger>();
        logger_ = std::make_shared<RecordingLogger>(&events_, "rec");
        loggers->RegisterLogger(logger_);
        Analytics::Instance().SetLoggers(loggers);
        // Each round runs one frame and sleeps one real millisecond, which gives work on other
        // threads time to finish. After 5000 rounds it gives up, and the assertion below then
        // keeps the test body from running.
        for (int i = 0; i < 5000 && !Analytics::Instance().IsInitialized(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(Analytics::Instance().IsInitialized());
        store_ = services::SimStoreReviewService::Create();
        services::PlayerServices::SetStoreReview(store_);
        settlement_ = &Object("Settlement").AddComponent<Settlement>();
        engine::Journal::StartCapture();
    }
    void TearDown() override {
        engine::Journal::StopCapture();
        MenuSceneTest::TearDown();
        // The pool goes down before the analytics instance is reset, as its jobs could otherwise
        // still be using that instance.
        engine::WorkerPool::Shutdown();
        Analytics::ResetInstanceForTests();
        Analytics::SetDefaultEventComboSaveFilePath({});
        InAppReviewManager::ResetForTests();
        services::PlayerServices::Reset();
    }

    // As the settlement asks: through its hook, which the menu sets.
    std::shared_ptr<engine::CustomYieldInstruction> Flow() {
        // EXPECT does not stop the test, so the hook is checked again before the call; calling an
        // empty one would throw.
        EXPECT_TRUE(ServicosDoRetorno::avaliacao);
        return ServicosDoRetorno::avaliacao ? ServicosDoRetorno::avaliacao() : nullptr;
    }
    // No flow at all counts as not waiting, just like one that has ended.
    static bool Waits(const std::shared_ptr<engine::CustomYieldInstruction>& wait) {
        return wait && wait->keepWaiting();
    }
    // Keeps the rating events in order and cuts the 13 characters of "rec:LogEvent ", so
    // "rec:LogEvent rating_no +1" becomes "rating_no +1". The "rec" is the name given to the
    // logger in SetUp.
    std::vector<std::string> Ratings() const {
        std::vector<std::string> out;
        for (const auto& e : events_)
            if (e.rfind("rec:LogEvent rating", 0) == 0) out.push_back(e.substr(13));
        return out;
    }
    // Matches the journal's raw text, so it depends on lines written without a space after the
    // colon. The closing quote keeps longer kinds with the same beginning out of the count.
    int Journaled(const std::string& kind) const {
        int n = 0;
        for (const auto& line : engine::Journal::Captured())
            n += line.find("\"kind\":\"" + kind + "\"") != std::string::npos ? 1 : 0;
        return n;
    }

    std::vector<std::string> events_;
    std::shared_ptr<RecordingLogger> logger_;
    std::shared_ptr<services::SimStoreReviewService> store_;
    Settlement* settlement_ = nullptr;
};

TEST_F(RatingDialogTest, ClosingTheQuestionCountsAsANo) {
    auto flow = Flow();
    Seconds(1.0);
    ASSERT_TRUE(prompt_->aberto());
    EXPECT_EQ(prompt_->tituloTexto->text(), "RATE US");
    EXPECT_EQ(Ratings(), std::vector<std::string>{"rating_impression +1"});
    EXPECT_TRUE(Waits(flow)) << "the settlement waits while the question is up";

    ASSERT_TRUE(engine::ui::UiDriver::Click("Menu/Prompt/Container/Topo/Fechar"));
    Seconds(1.0);
    EXPECT_FALSE(prompt_->aberto());
    EXPECT_FALSE(Waits(flow));
    EXPECT_EQ(Ratings(), (std::vector<std::string>{"rating_impression +1", "rating_no +1"}));
    EXPECT_EQ(InAppReviewManager::CurrentReviewShowCount(), 1);

    // Twelve hours have not passed: the next good run asks nothing.
    auto next = Flow();
    Frame();
    EXPECT_FALSE(Waits(next));
    EXPECT_FALSE(prompt_->aberto());
}

TEST_F(RatingDialogTest, RateGoesThroughTheStoreAndNeverAsksAgain) {
    auto flow = Flow();
    Seconds(1.0);
    ASSERT_TRUE(engine::ui::UiDriver::Click("Menu/Prompt/Container/Tela/Rate/Avaliar"));
    Seconds(4.0);
    EXPECT_FALSE(prompt_->aberto());
    EXPECT_FALSE(Waits(flow));
    EXPECT_EQ(Ratings(), (std::vector<std::string>{"rating_impression +1", "rating_yes +1"}));
    EXPECT_EQ(Journaled("review.request"), 1);
    EXPECT_EQ(Journaled("review.launch"), 1);
    EXPECT_TRUE(InAppReviewManager::PlayerReviewedApp());

    // Thirty days are far beyond the twelve-hour pause, so what keeps the question away now is the
    // recorded review.
    clock_->Advance(30 * 24 * 3600.0);
    auto later = Flow();
    Frame();
    EXPECT_FALSE(Waits(later));
    EXPECT_EQ(Ratings().size(), 2u);
}

// The question closed while the store's page is still up: the review finished later counts, and the flow's
// end leaves alone the dialog the frame shows by then.
TEST_F(RatingDialogTest, AReviewFinishedAfterTheQuestionClosedStillCounts) {
    // The launch takes 2 seconds. The question is closed 0.2 s after the click and the other
    // dialog opens at 0.8 s, both while the launch is pending; the last wait runs to 4.8 s, well
    // past its end.
    store_->QueueLaunch({services::SimOutcome::Success(2.0)});
    auto flow = Flow();
    Seconds(1.0);
    ASSERT_TRUE(engine::ui::UiDriver::Click("Menu/Prompt/Container/Tela/Rate/Avaliar"));
    Seconds(0.2);
    ASSERT_TRUE(engine::ui::UiDriver::Click("Menu/Prompt/Container/Topo/Fechar"));
    Seconds(0.6);
    ASSERT_FALSE(prompt_->aberto());
    // Another dialog in the same prompt object: a flow that closed whatever is open when it ends
    // would take this one down.
    auto& outro = engine::GameObject::Create("Outro", false, prompt_->colecaoPrompts.get());
    prompt_->Abrir(outro.transform(), "rateGame", 400, true);
    Seconds(4.0);

    EXPECT_EQ(Journaled("review.launch"), 1);
    EXPECT_TRUE(InAppReviewManager::PlayerReviewedApp());
    // Closing after the click on Rate adds no "rating_no"; only closing an unanswered question
    // does.
    EXPECT_EQ(Ratings(), (std::vector<std::string>{"rating_impression +1", "rating_yes +1"}));
    EXPECT_TRUE(prompt_->aberto());
    EXPECT_EQ(prompt_->qualPromptAberto.get(), &outro.transform());
}

TEST_F(RatingDialogTest, WithoutTheMenusDialogNothingIsShownOrCounted) {
    // The hook stays set, so Flow() still calls it, but it has no dialog content to show and
    // returns null.
    Rate::Conteudo.reset();
    EXPECT_EQ(Flow(), nullptr);
    // Started directly, past the hook, to check that the coroutine itself also ends at once
    // without the dialog.
    auto flow = settlement_->StartCoroutine(Rate::RunFlow());
    Frame();
    EXPECT_FALSE(flow.IsRunning());
    EXPECT_FALSE(prompt_->aberto());
    EXPECT_TRUE(Ratings().empty());
    // A question that could not be shown must not count as one that was.
    EXPECT_EQ(InAppReviewManager::CurrentReviewShowCount(), 0);
}

}  // namespace
