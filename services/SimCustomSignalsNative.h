#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "services/ICustomSignalsNative.h"
#include "services/SimOutcome.h"

namespace services {

// The simulated custom-signals helper. Section "customSignals": {"reply": outcome}: success answers the id,
// failure "id|error" (error "Signals rejected" unless given), never answers nothing, throw fails the call.
// Journal: "custom_signals.set" {id, signals, outcome}, "custom_signals.reply" {id, payload}.
class SimCustomSignalsNative final : public ICustomSignalsNative {
  public:
    struct Request {
        std::string signalsJson;
        int64_t requestId = 0;
    };
    struct Script {
        SimOutcome reply;
        static Script FromJson(const nlohmann::ordered_json& section);
    };

    static std::shared_ptr<SimCustomSignalsNative> Create();
    static std::shared_ptr<SimCustomSignalsNative> Create(Script script);
    static std::shared_ptr<SimCustomSignalsNative> FromConfig();

    void SetCustomSignals(const std::string& signalsJson, int64_t requestId) override;

    // Tests: queued outcomes answer the next requests, in order, before the script's own.
    void QueueReply(SimOutcome outcome);
    // Sends a reply now (it arrives at the next drain), as the helper would: empty error accepts.
    static void Reply(int64_t requestId, const std::string& error = {});
    std::vector<Request> Requests() const;

  private:
    explicit SimCustomSignalsNative(Script script) : _script(std::move(script)) {}

    mutable std::mutex _mutex;
    Script _script;
    std::deque<SimOutcome> _queue;
    std::vector<Request> _requests;
};

}  // namespace services
