/*
 * Collects user ids from the native helper and stores the non-empty ones in the caller's parameter
 * map. Two of the ids arrive through callbacks, which StringResultListener turns into awaitable,
 * cancellable tasks; the Android id is read directly once both have answered.
 */
#include "sdk/analytics/AndroidUserIds.h"

#include <stdexcept>

#include "engine/async/WhenAll.h"
#include "sdk/core/TaskExtensions.h"
#include "services/AnalyticsServices.h"

namespace Zendrel::Analytics::UserId {

// The option keeps awaiting code from running inside the helper's callback, on whatever thread
// that comes.
AndroidUserIds::StringResultListener::StringResultListener()
    : _taskCompletionSource(engine::TaskCreationOptions::RunContinuationsAsynchronously) {}

void AndroidUserIds::StringResultListener::onResult(const std::string& result) const {
    _taskCompletionSource.TrySetResult(result);
}

std::function<void(const std::string&)> AndroidUserIds::StringResultListener::Callback() const {
    // The lambda captures the completion source rather than the listener, because an answer may
    // come after a cancelled FillUserIds has already destroyed its listeners.
    return [source = _taskCompletionSource](const std::string& result) { source.TrySetResult(result); };
}

engine::Task<std::string> AndroidUserIds::StringResultListener::GetAsync(
    engine::CancellationToken cancellationToken) const {
    return Core::TaskExtensions::TaskWithCancellation(_taskCompletionSource, std::move(cancellationToken));
}

engine::Task<> AndroidUserIds::FillUserIds(ParameterMap ids, engine::CancellationToken cancellationToken) {
    auto helper = services::AnalyticsServices::UserIdsNative();
    if (!helper)
        throw std::runtime_error(std::string("The Java class ") + JavaClassName + " is not available");
    StringResultListener appSetListener;
    StringResultListener playerListener;
    // Both requests are started before either is awaited, so they can overlap.
    helper->GetAppSetId(appSetListener.Callback());
    helper->GetPlayGamesPlayerId(playerListener.Callback());
    auto appSetId = appSetListener.GetAsync(cancellationToken);
    auto playerId = playerListener.GetAsync(cancellationToken);
    auto both = engine::WhenAll(appSetId, playerId);
    co_await both;
    // Nothing is stored until both answers are in, so a failure or cancellation of either leaves
    // ids untouched.
    if (!appSetId.Result().empty()) ids->Set("GooglePlayServices_appSetId", appSetId.Result());
    if (!playerId.Result().empty()) ids->Set("GooglePlayGames_playerId", playerId.Result());
    const std::string androidId = helper->GetAndroidId();
    if (!androidId.empty()) ids->Set("androidId", androidId);
}

}  // namespace Zendrel::Analytics::UserId
