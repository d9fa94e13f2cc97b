#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "sdk/analytics/AnalyticsParameters.h"

namespace Zendrel::Analytics::UserId {

// The identifiers of the player that every analytics back end should learn.
class UserIds {
  public:
    // The game's own user id for this process; it is kept in no file.
    static std::optional<std::string> gameUserId();
    // Absent or empty clears it in effect.
    static void SetUserId(const std::optional<std::string>& userId);

    // "game_userId", the Android ids and the analytics instance id, each only when it is not empty. Never
    // fails: a failure or cancellation of a filler is logged and the ids gathered so far are given.
    static engine::Task<ParameterMap> GetUserIdsAsync(engine::CancellationToken cancellationToken);

  private:
    static inline std::mutex _lock;
    static inline std::optional<std::string> _gameUserId;
};

}  // namespace Zendrel::Analytics::UserId
