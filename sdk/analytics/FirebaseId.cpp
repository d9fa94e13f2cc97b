/*
 * Fetches the analytics service's instance id in two steps, a wait for the platform initializer
 * and then the query, and offers it as a bare value or as an entry in a parameter map. Filling the
 * map goes through the getter, so a missing service throws out of both.
 */
#include "sdk/analytics/FirebaseId.h"

#include <stdexcept>

#include "sdk/core/IInitializableExtensions.h"
#include "sdk/platform/FirebaseInitializer.h"
#include "services/AnalyticsServices.h"

namespace Zendrel::Analytics::UserId {

engine::Task<std::optional<std::string>> FirebaseId::GetFirebaseAnalyticsIdAsync(
    engine::CancellationToken cancellationToken) {
    auto gate = Core::IInitializableExtensions::WaitUntilInitialized(
        Platform::FirebaseInitializer::Instance(), cancellationToken);
    co_await gate;
    auto service = services::AnalyticsServices::Analytics();
    if (!service) throw std::runtime_error("The analytics service is not available");
    auto query = service->GetAnalyticsInstanceIdAsync();
    co_return co_await query;
}

engine::Task<> FirebaseId::FillUserIds(ParameterMap ids, engine::CancellationToken cancellationToken) {
    auto query = GetFirebaseAnalyticsIdAsync(std::move(cancellationToken));
    auto id = co_await query;
    if (id && !id->empty()) ids->Set("Firebase_analyticsId", *id);
}

}  // namespace Zendrel::Analytics::UserId
