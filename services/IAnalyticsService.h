#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/async/Task.h"

namespace services {

// One typed parameter of the analytics service: text, 64-bit integer or 64-bit floating-point number.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;

    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

// The platform family's analytics service, behind its dependency check. Called from the main thread; the
// instance-id task completes there.
class IAnalyticsService {
  public:
    virtual ~IAnalyticsService() = default;

    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    // Absent or empty clears the id.
    virtual void SetUserId(const std::optional<std::string>& userId) = 0;
    virtual void SetUserProperty(const std::string& name, const std::optional<std::string>& value) = 0;
    // The service's instance id of this installation; may be absent or empty.
    virtual engine::Task<std::optional<std::string>> GetAnalyticsInstanceIdAsync() = 0;
};

}  // namespace services
