#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "services/IUserIdsNative.h"
#include "services/SimOutcome.h"

namespace services {

// The simulated user-id helper. Section "userIds": {"appSetId": answer, "playGamesPlayerId": answer,
// "androidId": answer}, each answer {"value": text, "outcome": ..., "latency": s}: success answers the value
// (after the latency, on a client thread), failure refuses with empty text, never keeps the listener waiting,
// throw fails the call itself. The Android id is answered at once (latency is ignored; never reads as a
// refusal).
// Journal: "user_ids.get_app_set_id", "user_ids.get_play_games_player_id", "user_ids.get_android_id"
// {outcome}, "user_ids.answer" {query, value}.
class SimUserIdsNative final : public IUserIdsNative, public std::enable_shared_from_this<SimUserIdsNative> {
  public:
    struct Answer {
        std::string value;
        SimOutcome outcome;
        static Answer FromJson(const nlohmann::ordered_json& json, const Answer& fallback, const char* where);
    };
    struct Script {
        Answer appSetId{"7b0c3f8e-5a2d-4e61-9c47-1f2a3b4c5d6e", {}};
        Answer playGamesPlayerId{"g07215948316402751893", {}};
        Answer androidId{"9774d56d682e549c", {}};
        static Script FromJson(const nlohmann::ordered_json& section);
    };

    static std::shared_ptr<SimUserIdsNative> Create();
    static std::shared_ptr<SimUserIdsNative> Create(Script script);
    static std::shared_ptr<SimUserIdsNative> FromConfig();

    void GetAppSetId(StringResultListener listener) override;
    void GetPlayGamesPlayerId(StringResultListener listener) override;
    std::string GetAndroidId() override;

    // Tests: answers every listener still waiting (the "never" ones), on a client thread.
    void AnswerPending(const std::string& value);
    size_t PendingCount() const;

  private:
    explicit SimUserIdsNative(Script script) : _script(std::move(script)) {}
    void Query(const char* query, const Answer& answer, StringResultListener listener);

    mutable std::mutex _mutex;
    Script _script;
    std::vector<StringResultListener> _pending;
};

}  // namespace services
