#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Zendrel::Analytics::Collector {

// What the collector helper is started with.
struct CollectorNativeConfig {
    std::string ApiKey;  // a secret: never logged
    std::optional<std::string> Endpoint;
    std::vector<std::string> PriorityEvents;
    double FlushIntervalSeconds = 0.0;
    double SessionTimeoutSeconds = 0.0;
};

// The way to the native event collector.
class ICollectorNativeBridge {
  public:
    virtual ~ICollectorNativeBridge() = default;
    // True when the helper is ready.
    virtual bool Setup(const CollectorNativeConfig& config) = 0;
    // paramsJson: the parameters' JSON text, or none.
    virtual void LogEvent(const std::string& name, const std::optional<std::string>& paramsJson) = 0;
    virtual void SetUserId(const std::optional<std::string>& userId) = 0;
    virtual void SetUserProperty(const std::string& name, const std::optional<std::string>& value) = 0;
    virtual std::string DeviceId() = 0;
};

}  // namespace Zendrel::Analytics::Collector
