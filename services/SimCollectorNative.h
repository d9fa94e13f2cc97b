#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "services/ICollectorNative.h"
#include "services/SimOutcome.h"

namespace services {

// The simulated collector helper. Section "collector": {"initialize": outcome, "deviceId": text, "calls":
// outcome}. "initialize": success answers true, failure (or never, which a synchronous call cannot do) false,
// throw fails the call. "calls" with outcome throw makes every later call fail. A call from a thread that is
// neither the main thread nor attached fails as the Java bridge would.
// Journal: "collector.initialize" {hasApiKey, endpoint, priorityEvents, flushIntervalMillis,
// sessionTimeoutMillis, ready}, "collector.log_event" {name, params}, "collector.set_user_id" {userId},
// "collector.set_user_property" {name, value}, "collector.get_device_id". The API key is never journaled.
class SimCollectorNative final : public ICollectorNative {
  public:
    static constexpr const char* kDefaultDeviceId = "c0ffee00-1234-4abc-8def-0123456789ab";

    struct Script {
        SimOutcome initialize;
        std::string deviceId = kDefaultDeviceId;
        SimOutcome calls;
        static Script FromJson(const nlohmann::ordered_json& section);
    };
    struct LoggedEvent {
        std::string name;
        std::string paramsJson;
    };

    static std::shared_ptr<SimCollectorNative> Create();
    static std::shared_ptr<SimCollectorNative> Create(Script script);
    static std::shared_ptr<SimCollectorNative> FromConfig();

    bool Initialize(const CollectorInitializeArguments& arguments) override;
    void LogEvent(const std::string& name, const std::string& paramsJson) override;
    void SetUserId(const std::string& userId) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    std::string GetDeviceId() override;
    void AttachCurrentThread() override;

    // Tests.
    void SetCallsOutcome(SimOutcome outcome);
    std::vector<LoggedEvent> Events() const;
    std::vector<CollectorInitializeArguments> Initializations() const;
    std::string UserId() const;
    std::map<std::string, std::string> UserProperties() const;
    size_t AttachedThreadCount() const;

  private:
    explicit SimCollectorNative(Script script) : _script(std::move(script)) {}
    void Check(const char* call) const;

    mutable std::mutex _mutex;
    Script _script;
    std::vector<CollectorInitializeArguments> _initializations;
    std::vector<LoggedEvent> _events;
    std::string _userId;
    std::map<std::string, std::string> _userProperties;
    std::set<std::thread::id> _attached;
};

}  // namespace services
