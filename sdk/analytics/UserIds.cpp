/*
 * Keeps the game's user id under a lock and gathers it with the Android and analytics ids into one
 * parameter map. Both fillers are handed that same map, so ids written before a failure are still
 * returned.
 */
#include "sdk/analytics/UserIds.h"

#include "engine/async/WhenAll.h"
#include "engine/core/Log.h"
#include "sdk/analytics/AndroidUserIds.h"
#include "sdk/analytics/FirebaseId.h"

namespace Zendrel::Analytics::UserId {

std::optional<std::string> UserIds::gameUserId() {
    std::lock_guard lock(_lock);
    return _gameUserId;
}

void UserIds::SetUserId(const std::optional<std::string>& userId) {
    std::lock_guard lock(_lock);
    _gameUserId = userId;
}

engine::Task<ParameterMap> UserIds::GetUserIdsAsync(engine::CancellationToken cancellationToken) {
    auto ids = MakeParameters();
    // The getter returns a copy and releases the lock, so nothing is locked across the co_await
    // below.
    if (auto game = gameUserId(); game && !game->empty()) ids->Set("game_userId", *game);
    try {
        auto android = AndroidUserIds::FillUserIds(ids, cancellationToken);
        auto firebase = FirebaseId::FillUserIds(ids, cancellationToken);
        auto both = engine::WhenAll(android, firebase);
        co_await both;
    } catch (...) {
        engine::Log::Exception(std::current_exception(), "[Analytics] Could not gather every user id");
    }
    co_return ids;
}

}  // namespace Zendrel::Analytics::UserId
