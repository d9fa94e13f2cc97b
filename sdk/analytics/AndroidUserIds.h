#pragma once

#include <functional>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "sdk/analytics/AnalyticsParameters.h"

namespace Zendrel::Analytics::UserId {

// The ids the native user-id helper knows: the app-set id, the game-services player id and the Android id.
class AndroidUserIds {
  public:
    static constexpr const char* JavaClassName = "io.zendrel.analytics.UserIds";

    // The helper's listener ("io.zendrel.analytics.UserIds$StringResultListener"): completed by its first
    // answer, which may come on any thread.
    class StringResultListener {
      public:
        StringResultListener();
        void onResult(const std::string& result) const;
        // The callback to hand to the helper.
        std::function<void(const std::string&)> Callback() const;
        // The answer, or cancelled when the token fires first.
        engine::Task<std::string> GetAsync(engine::CancellationToken cancellationToken) const;

      private:
        engine::TaskCompletionSource<std::string> _taskCompletionSource;
    };

    // Adds "GooglePlayServices_appSetId", "GooglePlayGames_playerId" and "androidId" when not empty. A
    // failure or cancellation ends the task; ids keeps what was stored before it.
    static engine::Task<> FillUserIds(ParameterMap ids, engine::CancellationToken cancellationToken);
};

}  // namespace Zendrel::Analytics::UserId
