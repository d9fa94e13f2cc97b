#pragma once

#include <nlohmann/json.hpp>

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "services/IAnalyticsService.h"
#include "services/SimOutcome.h"

namespace services {

// The simulated analytics service. Section "analytics":
// {"instanceId": text or null, "instanceIdAnswer": outcome, "calls": outcome}. "instanceIdAnswer": success
// answers instanceId after the latency, failure fails the query, never leaves it pending, throw fails the
// call. "calls" with outcome throw makes every event, user-id and user-property call fail at once (the others
// succeed at once).
// Journal: "analytics.log_event" {name, parameters: {name: value}}, "analytics.set_user_id" {userId},
// "analytics.set_user_property" {name, value}, "analytics.get_instance_id" {outcome, latency}.
class SimAnalyticsService final : public IAnalyticsService,
                                  public std::enable_shared_from_this<SimAnalyticsService> {
  public:
    static constexpr const char* kDefaultInstanceId = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";

    struct Script {
        std::optional<std::string> instanceId = std::string(kDefaultInstanceId);
        SimOutcome instanceIdAnswer;
        SimOutcome calls;
        static Script FromJson(const nlohmann::ordered_json& section);
    };
    struct LoggedEvent {
        std::string name;
        std::optional<std::vector<AnalyticsParameter>> parameters;  // none: logged by name only
    };

    static std::shared_ptr<SimAnalyticsService> Create();
    static std::shared_ptr<SimAnalyticsService> Create(Script script);
    static std::shared_ptr<SimAnalyticsService> FromConfig();

    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserId(const std::optional<std::string>& userId) override;
    void SetUserProperty(const std::string& name, const std::optional<std::string>& value) override;
    engine::Task<std::optional<std::string>> GetAnalyticsInstanceIdAsync() override;

    // Tests: what reached the service.
    std::vector<LoggedEvent> Events() const;
    std::vector<std::string> EventNames() const;
    std::optional<std::string> UserId() const;
    std::map<std::string, std::optional<std::string>> UserProperties() const;
    int InstanceIdQueries() const;
    // Scripting: queued outcomes answer the next instance-id queries, before the script's own.
    void QueueInstanceIdAnswer(SimOutcome outcome);
    void SetInstanceId(std::optional<std::string> id);
    void SetCallsOutcome(SimOutcome outcome);

    static nlohmann::ordered_json ParametersToJson(const std::vector<AnalyticsParameter>& parameters);

  private:
    explicit SimAnalyticsService(Script script) : _script(std::move(script)) {}
    void ThrowIfScriptedToFail(const char* call) const;

    mutable std::mutex _mutex;
    Script _script;
    std::deque<SimOutcome> _instanceIdQueue;
    std::vector<LoggedEvent> _events;
    std::optional<std::string> _userId;
    std::map<std::string, std::optional<std::string>> _userProperties;
    int _instanceIdQueries = 0;
};

}  // namespace services
