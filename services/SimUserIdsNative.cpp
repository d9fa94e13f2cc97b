/*
 * Answers three user-id queries from a script. The two listener queries copy their scripted answer
 * under the lock and hand it to Query, which throws, parks the listener in _pending or schedules
 * Deliver for later. GetAndroidId has no listener and returns its result directly. Listeners run
 * through SimClientThread with _mutex released, so one may query this object again without
 * blocking itself.
 */
#include "services/SimUserIdsNative.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "services/ServicesConfig.h"
#include "services/SimClientThread.h"
#include "services/SimJournal.h"
#include "services/SimTiming.h"

namespace services {

using Json = nlohmann::ordered_json;

namespace {

// The lambda refers to listener and value by reference, so it must have finished before this
// function returns.
void Deliver(const char* query, const IUserIdsNative::StringResultListener& listener,
             const std::string& value) {
    SimJournal::Record("user_ids.answer", Json{{"query", query}, {"value", value}});
    SimClientThread::Run([&] { listener(value); });
}

}  // namespace

SimUserIdsNative::Answer SimUserIdsNative::Answer::FromJson(const Json& json, const Answer& fallback,
                                                            const char* where) {
    Answer answer = fallback;
    if (json.is_null()) return answer;
    // The value and the outcome are read independently: {"value": 5} logs a warning, keeps the
    // fallback's value and still has its outcome read below. Anything that isn't an object skips
    // the value and goes straight to the outcome.
    if (auto it = json.find("value"); json.is_object() && it != json.end()) {
        if (it->is_string()) {
            answer.value = it->get<std::string>();
        } else {
            engine::Log::Warning(std::string("[Services] ") + where + ".value must be a text");
        }
    }
    answer.outcome = SimOutcome::FromJson(json, fallback.outcome, where);
    return answer;
}

SimUserIdsNative::Script SimUserIdsNative::Script::FromJson(const Json& section) {
    Script script;
    if (!section.is_object()) return script;
    // A member missing from the section is passed on as null, which leaves the script's built-in
    // answer unchanged.
    script.appSetId =
        Answer::FromJson(section.value("appSetId", Json()), script.appSetId, "userIds.appSetId");
    script.playGamesPlayerId = Answer::FromJson(section.value("playGamesPlayerId", Json()),
                                                script.playGamesPlayerId, "userIds.playGamesPlayerId");
    script.androidId =
        Answer::FromJson(section.value("androidId", Json()), script.androidId, "userIds.androidId");
    return script;
}

std::shared_ptr<SimUserIdsNative> SimUserIdsNative::Create() {
    return Create(Script{});
}

std::shared_ptr<SimUserIdsNative> SimUserIdsNative::Create(Script script) {
    return std::shared_ptr<SimUserIdsNative>(new SimUserIdsNative(std::move(script)));
}

std::shared_ptr<SimUserIdsNative> SimUserIdsNative::FromConfig() {
    return Create(Script::FromJson(ServicesConfig::Section("userIds")));
}

// Journals the outcome before acting on it, so a call that throws is on record too. Must be called
// without _mutex held, because the never case locks it.
void SimUserIdsNative::Query(const char* query, const Answer& answer, StringResultListener listener) {
    SimJournal::Record(std::string("user_ids.") + query,
                       Json{{"outcome", SimOutcome::Name(answer.outcome.kind)}});
    switch (answer.outcome.kind) {
        case SimOutcome::Kind::Throw:
            throw std::runtime_error(answer.outcome.error.empty() ? std::string(query) + " failed"
                                                                  : answer.outcome.error);
        // Parks the listener until AnswerPending hands it a value.
        case SimOutcome::Kind::Never: {
            std::lock_guard lock(_mutex);
            _pending.push_back(std::move(listener));
            return;
        }
        case SimOutcome::Kind::Succeed:
        // A refusal takes the same path as a success, latency included, but carries an empty text.
        case SimOutcome::Kind::Fail: {
            std::string value =
                answer.outcome.kind == SimOutcome::Kind::Succeed ? answer.value : std::string();
            // The lambda owns the listener and the value and doesn't refer to this object, so the
            // answer arrives even if the object is gone. The query pointer is captured as it is,
            // so it must outlive the latency; the callers pass string literals.
            SimTiming::After(answer.outcome.latencySeconds,
                             [query, listener = std::move(listener), value = std::move(value)] {
                                 Deliver(query, listener, value);
                             });
            return;
        }
    }
}

void SimUserIdsNative::GetAppSetId(StringResultListener listener) {
    // Copied so that the lock ends before Query, which may take the same non-recursive mutex; the
    // script can then change without touching this call.
    Answer answer;
    {
        std::lock_guard lock(_mutex);
        answer = _script.appSetId;
    }
    Query("get_app_set_id", answer, std::move(listener));
}

void SimUserIdsNative::GetPlayGamesPlayerId(StringResultListener listener) {
    Answer answer;
    {
        std::lock_guard lock(_mutex);
        answer = _script.playGamesPlayerId;
    }
    Query("get_play_games_player_id", answer, std::move(listener));
}

std::string SimUserIdsNative::GetAndroidId() {
    Answer answer;
    {
        std::lock_guard lock(_mutex);
        answer = _script.androidId;
    }
    SimJournal::Record("user_ids.get_android_id", Json{{"outcome", SimOutcome::Name(answer.outcome.kind)}});
    if (answer.outcome.kind == SimOutcome::Kind::Throw) {
        throw std::runtime_error(answer.outcome.error.empty() ? "getAndroidId failed" : answer.outcome.error);
    }
    // Fail and Never both come back as an empty text, since a direct return can't be left pending.
    return answer.outcome.kind == SimOutcome::Kind::Succeed ? answer.value : std::string();
}

void SimUserIdsNative::AnswerPending(const std::string& value) {
    std::vector<StringResultListener> pending;
    {
        std::lock_guard lock(_mutex);
        // Takes the whole list in one step. A listener that asks again while being answered lands
        // in the emptied _pending and waits for the next AnswerPending, rather than changing the
        // list being walked.
        pending.swap(_pending);
    }
    for (const auto& listener : pending)
        Deliver("pending", listener, value);
}

size_t SimUserIdsNative::PendingCount() const {
    std::lock_guard lock(_mutex);
    return _pending.size();
}

}  // namespace services
