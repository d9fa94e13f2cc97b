#pragma once

#include <optional>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "sdk/analytics/AnalyticsParameters.h"

namespace Zendrel::Analytics::UserId {

// The analytics service's instance id, available once the platform bootstrap gate has opened.
class FirebaseId {
  public:
    // Waits for the gate, then asks the service; the answer may be absent or empty.
    static engine::Task<std::optional<std::string>> GetFirebaseAnalyticsIdAsync(
        engine::CancellationToken cancellationToken);
    // Adds "Firebase_analyticsId" when the answer is not empty.
    static engine::Task<> FillUserIds(ParameterMap ids, engine::CancellationToken cancellationToken);
};

}  // namespace Zendrel::Analytics::UserId
