/*
 * Plays the store's two-step review flow from a script: a request hands out an id and a launch
 * spends it. Each call takes a step from its queue, or from the script when the queue is empty,
 * and journals it before the step's outcome makes the call throw, stay unanswered or schedule an
 * answer through SimTiming. The id enters _issued when the request's answer is delivered, so a
 * launch can succeed only after that. The queues, the issued ids and the counters have no lock;
 * calls belong on the main thread, where SimTiming runs the answers.
 */
#include "services/SimStoreReviewService.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "services/ServicesConfig.h"
#include "services/SimJournal.h"
#include "services/SimTiming.h"

namespace services {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::array<std::pair<ReviewErrorCode, const char*>, 5> kCodes{{
    {ReviewErrorCode::NoError, "NoError"},
    {ReviewErrorCode::StoreNotFound, "StoreNotFound"},
    {ReviewErrorCode::RequestFailed, "RequestFailed"},
    {ReviewErrorCode::LaunchFailed, "LaunchFailed"},
    {ReviewErrorCode::InvalidReviewInfo, "InvalidReviewInfo"},
}};

// Reads one step on top of its fallback. The section must be an object, which Script::FromJson
// checks first; a missing member arrives here as null and leaves the fallback's failure code in
// place.
SimStoreReviewService::Step StepFromJson(const Json& section, const char* member,
                                         const SimStoreReviewService::Step& fallback) {
    SimStoreReviewService::Step step = fallback;
    const Json json = section.value(member, Json());
    // The error is a code's name here, not a free text.
    Json outcome = json;
    if (outcome.is_object()) outcome.erase("error");
    step.outcome = SimOutcome::FromJson(outcome, fallback.outcome, std::string("storeReview.") + member);
    if (json.is_object()) {
        if (auto it = json.find("error"); it != json.end()) {
            auto code = it->is_string() ? ParseReviewErrorCode(it->get<std::string>()) : std::nullopt;
            // NoError is refused as well, because a failing step has to report an error. For
            // "launch", "StoreNotFound" replaces LaunchFailed, while "NoError" or the number 5
            // logs a warning and LaunchFailed stays.
            if (code && *code != ReviewErrorCode::NoError) {
                step.failure = *code;
            } else {
                engine::Log::Warning(std::string("[Services] storeReview.") + member +
                                     ".error: unknown error code " + it->dump());
            }
        }
    }
    return step;
}

Json Called(const SimOutcome& outcome) {
    return Json{{"outcome", SimOutcome::Name(outcome.kind)}, {"latency", outcome.latencySeconds}};
}

}  // namespace

const char* ToString(ReviewErrorCode code) {
    for (const auto& [value, name] : kCodes) {
        if (value == code) return name;
    }
    // Reached for a value outside the table, so the journal still gets a text.
    return "RequestFailed";
}

// The match is exact, case included: "storeNotFound" gives no code.
std::optional<ReviewErrorCode> ParseReviewErrorCode(std::string_view name) {
    for (const auto& [value, text] : kCodes) {
        if (name == text) return value;
    }
    return std::nullopt;
}

SimStoreReviewService::Script SimStoreReviewService::Script::FromJson(const Json& section) {
    Script script;
    if (!section.is_object()) return script;
    script.request = StepFromJson(section, "request", script.request);
    script.launch = StepFromJson(section, "launch", script.launch);
    return script;
}

std::shared_ptr<SimStoreReviewService> SimStoreReviewService::Create() {
    return Create(Script{});
}

std::shared_ptr<SimStoreReviewService> SimStoreReviewService::Create(Script script) {
    // The constructor is private, so std::make_shared can't reach it. The object must be owned by
    // a shared pointer, or weak_from_this below yields an empty pointer and no answer is
    // delivered.
    return std::shared_ptr<SimStoreReviewService>(new SimStoreReviewService(std::move(script)));
}

std::shared_ptr<SimStoreReviewService> SimStoreReviewService::FromConfig() {
    return Create(Script::FromJson(ServicesConfig::Section("storeReview")));
}

// A queued step serves one call and is gone; the fallback stays and answers each call made while
// the queue is empty.
SimStoreReviewService::Step SimStoreReviewService::Next(std::deque<Step>& queue, const Step& fallback) {
    if (queue.empty()) return fallback;
    Step step = queue.front();
    queue.pop_front();
    return step;
}

void SimStoreReviewService::RequestReviewFlow(RequestCallback done) {
    const Step step = Next(_requestQueue, _script.request);
    SimJournal::Record("review.request", Called(step.outcome));
    if (step.outcome.kind == SimOutcome::Kind::Throw) throw std::runtime_error("review request failed");
    // The callback is not kept, so nothing can answer this call later.
    if (step.outcome.kind == SimOutcome::Kind::Never) return;
    // Holds the service weakly: if it is gone when the latency ends, the callback is not called
    // and no answer is journaled. The step is copied because the call has long returned by then.
    SimTiming::After(step.outcome.latencySeconds, [weak = weak_from_this(), step, done = std::move(done)] {
        auto self = weak.lock();
        if (!self) return;
        ReviewInfo info;
        ReviewErrorCode code = step.failure;
        // Throw and Never have already left, so what isn't Succeed here is a failure with the
        // step's own code. Ids count up from 1, and a failed request uses none: fail, succeed,
        // succeed hands out 1 and then 2.
        if (step.outcome.kind == SimOutcome::Kind::Succeed) {
            code = ReviewErrorCode::NoError;
            info.id = self->_nextId++;
            self->_issued.insert(info.id);
        }
        SimJournal::Record("review.request_answered", Json{{"error", ToString(code)}});
        if (done) done(code, info);
    });
}

void SimStoreReviewService::LaunchReviewFlow(const ReviewInfo& info, LaunchCallback done) {
    const Step step = Next(_launchQueue, _script.launch);
    SimJournal::Record("review.launch", Called(step.outcome));
    if (step.outcome.kind == SimOutcome::Kind::Throw) throw std::runtime_error("review launch failed");
    if (step.outcome.kind == SimOutcome::Kind::Never) return;
    // Copies the id out of info, since the reference need not outlive the call.
    SimTiming::After(step.outcome.latencySeconds,
                     [weak = weak_from_this(), step, id = info.id, done = std::move(done)] {
                         auto self = weak.lock();
                         if (!self) return;
                         ReviewErrorCode code = step.failure;
                         // Erasing from the set both checks and spends the id: it returns 1 for an
                         // issued id and 0 for an unknown or spent one. Launching id 1 twice
                         // answers NoError, then InvalidReviewInfo. A scripted failure skips the
                         // erase, so the id can still be launched afterwards.
                         if (step.outcome.kind == SimOutcome::Kind::Succeed) {
                             // One launch per request.
                             code = self->_issued.erase(id) == 1 ? ReviewErrorCode::NoError
                                                                 : ReviewErrorCode::InvalidReviewInfo;
                             if (code == ReviewErrorCode::NoError) ++self->_completed;
                         }
                         SimJournal::Record("review.launch_answered", Json{{"error", ToString(code)}});
                         if (done) done(code);
                     });
}

}  // namespace services
