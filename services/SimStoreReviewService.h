#pragma once

#include <nlohmann/json.hpp>

#include <deque>
#include <memory>
#include <set>

#include "services/IStoreReviewService.h"
#include "services/SimOutcome.h"

namespace services {

// The simulated store review flow. Section "storeReview": {"request": outcome, "launch": outcome}; a failure
// names its error code: {"outcome": "failure", "error": "StoreNotFound"} (default RequestFailed for a
// request, LaunchFailed for a launch). Each review information serves one launch. Journal: "review.request",
// "review.launch" when called ({outcome, latency}), "review.request_answered" and "review.launch_answered"
// with the error code's name.
class SimStoreReviewService final : public IStoreReviewService,
                                    public std::enable_shared_from_this<SimStoreReviewService> {
  public:
    struct Step {
        SimOutcome outcome;
        ReviewErrorCode failure = ReviewErrorCode::RequestFailed;
    };
    struct Script {
        Step request{SimOutcome::Success(), ReviewErrorCode::RequestFailed};
        Step launch{SimOutcome::Success(), ReviewErrorCode::LaunchFailed};
        static Script FromJson(const nlohmann::ordered_json& section);
    };

    static std::shared_ptr<SimStoreReviewService> Create();
    static std::shared_ptr<SimStoreReviewService> Create(Script script);
    static std::shared_ptr<SimStoreReviewService> FromConfig();

    void RequestReviewFlow(RequestCallback done) override;
    void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback done) override;

    // Tests: the next calls of that kind take these first, in order.
    void QueueRequest(Step step) { _requestQueue.push_back(step); }
    void QueueLaunch(Step step) { _launchQueue.push_back(step); }
    // Flows launched without an error.
    int Completed() const { return _completed; }

  private:
    explicit SimStoreReviewService(Script script) : _script(std::move(script)) {}
    static Step Next(std::deque<Step>& queue, const Step& fallback);

    Script _script;
    std::deque<Step> _requestQueue, _launchQueue;
    std::set<int> _issued;
    int _nextId = 1;
    int _completed = 0;
};

}  // namespace services
