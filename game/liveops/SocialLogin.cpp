/*
 * Starts an analytics send without waiting for it, on the first call only; one static flag turns
 * later calls away.
 */
#include "game/liveops/SocialLogin.h"

#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/analytics/IAnalyticsLoggerExtensions.h"
#include "sdk/core/ApplicationUtils.h"
#include "sdk/core/TaskExtensions.h"

void SocialLogin::OnSocialLoginUpdated() {
    if (_sentUserIdsOnce) return;
    // Set before the send starts, so a send that fails is not tried again by a later call.
    _sentUserIdsOnce = true;
    Zendrel::Core::TaskExtensions::Forget(Zendrel::Analytics::IAnalyticsLoggerExtensions::SendUserIdsAsync(
        Zendrel::Analytics::AnalyticsManager::Instance(),
        Zendrel::Core::ApplicationUtils::QuitCancellationToken()));
}
