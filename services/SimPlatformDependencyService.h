#pragma once

#include <nlohmann/json.hpp>

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "services/IPlatformDependencyService.h"
#include "services/SimOutcome.h"

namespace services {

// The simulated dependency check. Section "platform": {"dependencyStatus": "Available" | "Missing" | ... or a
// number, "check": outcome}. A failure outcome fails the check task itself.
// Journal: "platform.check_dependencies" {status, outcome, latency}.
class SimPlatformDependencyService final : public IPlatformDependencyService,
                                           public std::enable_shared_from_this<SimPlatformDependencyService> {
  public:
    struct Script {
        DependencyStatus status = DependencyStatus::Available;
        SimOutcome check;
        static Script FromJson(const nlohmann::ordered_json& section);
    };

    static std::shared_ptr<SimPlatformDependencyService> Create();
    static std::shared_ptr<SimPlatformDependencyService> Create(Script script);
    static std::shared_ptr<SimPlatformDependencyService> FromConfig();

    engine::Task<DependencyStatus> CheckAndFixDependenciesAsync() override;

    void SetStatus(DependencyStatus status);
    void QueueCheck(SimOutcome outcome);
    int CheckCalls() const;

  private:
    explicit SimPlatformDependencyService(Script script) : _script(std::move(script)) {}

    mutable std::mutex _mutex;
    Script _script;
    std::deque<SimOutcome> _queue;
    int _calls = 0;
};

}  // namespace services
