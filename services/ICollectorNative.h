#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace services {

// What the collector helper's "initialize" receives besides the current activity. Empty text stands for an
// absent key or endpoint.
struct CollectorInitializeArguments {
    std::string apiKey;  // a secret: never logged or journaled
    std::string endpoint;
    std::vector<std::string> priorityEvents;
    int64_t flushIntervalMillis = 0;
    int64_t sessionTimeoutMillis = 0;
};

// The SDK's native event collector, the Java class CollectorBridge of the SDK's Android analytics package,
// reached through the Java bridge. It batches events and sends them to the collector service. Calls return at
// once. Any thread attached to the Java side may call; the main thread always is.
class ICollectorNative {
  public:
    virtual ~ICollectorNative() = default;

    // "initialize": true when the collector is ready.
    virtual bool Initialize(const CollectorInitializeArguments& arguments) = 0;
    // paramsJson: a JSON object text, or empty text for no parameters.
    virtual void LogEvent(const std::string& name, const std::string& paramsJson) = 0;
    // Empty text means no user id.
    virtual void SetUserId(const std::string& userId) = 0;
    // Empty text means no value.
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual std::string GetDeviceId() = 0;
    // Attaches the calling thread to the Java virtual machine; it stays attached.
    virtual void AttachCurrentThread() = 0;
};

}  // namespace services
