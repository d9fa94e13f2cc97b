/*
 * Exercises a simulated store review flow, in which a request yields a ReviewInfo and a launch
 * uses it up. Request and Launch wrap the two callback calls, check that no answer comes inside
 * the call, then run one second and return what arrived. An empty optional means that no answer
 * came in that time.
 */
#include <gtest/gtest.h>

#include <optional>

#include "SimFixture.h"
#include "services/SimStoreReviewService.h"

namespace {

using services::ReviewErrorCode;
using services::ReviewInfo;
using services::SimOutcome;
using services::SimStoreReviewService;

class SimStoreReviewTest : public SimTest {
  protected:
    // The callback writes to a local by reference, so the answer has to come before this function
    // returns; one second covers the longest latency configured here, 0.5.
    std::optional<std::pair<ReviewErrorCode, ReviewInfo>> Request(SimStoreReviewService& store) {
        std::optional<std::pair<ReviewErrorCode, ReviewInfo>> out;
        store.RequestReviewFlow([&](ReviewErrorCode code, const ReviewInfo& info) {
            out = std::pair{code, info};
        });
        EXPECT_FALSE(out) << "answered inside the call";
        Run(1.0);
        return out;
    }
    std::optional<ReviewErrorCode> Launch(SimStoreReviewService& store, const ReviewInfo& info) {
        std::optional<ReviewErrorCode> out;
        store.LaunchReviewFlow(info, [&](ReviewErrorCode code) { out = code; });
        EXPECT_FALSE(out) << "answered inside the call";
        Run(1.0);
        return out;
    }
};

TEST_F(SimStoreReviewTest, EachRequestServesOneLaunch) {
    auto store = SimStoreReviewService::Create();
    auto request = Request(*store);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->first, ReviewErrorCode::NoError);
    EXPECT_EQ(Launch(*store, request->second), ReviewErrorCode::NoError);
    // The first launch spent this info, so using it again is refused just like a default-made one.
    // Completed therefore stays at 1 after three launches.
    EXPECT_EQ(Launch(*store, request->second), ReviewErrorCode::InvalidReviewInfo);
    EXPECT_EQ(Launch(*store, ReviewInfo{}), ReviewErrorCode::InvalidReviewInfo);
    EXPECT_EQ(store->Completed(), 1);
    EXPECT_EQ(Journaled("review.launch_answered").back()["error"], "InvalidReviewInfo");
}

TEST_F(SimStoreReviewTest, TheConfigurationNamesTheErrors) {
    services::ServicesConfig::Set(
        {{"storeReview",
          {{"request", {{"outcome", "failure"}, {"error", "StoreNotFound"}, {"latency", 0.5}}},
           {"launch", {{"outcome", "failure"}, {"error", "Nonsense"}}}}}});
    auto store = SimStoreReviewService::FromConfig();
    // The bad name is reported when the service is created, before any launch takes place.
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "storeReview.launch.error"));
    auto request = Request(*store);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->first, ReviewErrorCode::StoreNotFound);
    EXPECT_EQ(Journaled("review.request")[0]["latency"], 0.5);
    // An unknown name keeps the launch's own failure.
    store->QueueRequest({SimOutcome::Success(), ReviewErrorCode::RequestFailed});
    // The queued success goes ahead of the configured failure and grants a usable info. Without it
    // the launch would be refused for its info and never reach its own scripted failure.
    auto granted = Request(*store);
    EXPECT_EQ(Launch(*store, granted->second), ReviewErrorCode::LaunchFailed);
}

}  // namespace
