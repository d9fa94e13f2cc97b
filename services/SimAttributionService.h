#pragma once

#include <nlohmann/json.hpp>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "services/IAttributionService.h"
#include "services/SimOutcome.h"

namespace services {

// The simulated attribution client. Section "attribution":
// {"initializeAfter": s, "attribution": {entries} or null, "answerAfter": s, "calls": outcome}.
// The client reports itself initialised initializeAfter seconds (default 0.5) after it is created; once it is
// initialised and a handler is registered, it answers "attribution" (none by default) answerAfter seconds
// (default 1) later, on a client thread. "calls" with outcome throw makes every report fail at once.
// Journal: "attribution.initialized", "attribution.event" {name, parameters}, "attribution.purchase"
// {product, parameters, isRestore}, "attribution.ad_revenue" {record}, "attribution.set_custom_user_id"
// {userId}, "attribution.unset_custom_user_id", "attribution.set_global_property" {name, value, override},
// "attribution.unset_global_property" {name}, "attribution.register_handler", "attribution.answer"
// {attribution}. The initialised flag is polled every frame and is not journaled.
class SimAttributionService final : public IAttributionService,
                                    public std::enable_shared_from_this<SimAttributionService> {
  public:
    struct Script {
        double initializeAfterSeconds = 0.5;
        std::optional<nlohmann::ordered_json> attribution;
        double answerAfterSeconds = 1.0;
        SimOutcome calls;
        static Script FromJson(const nlohmann::ordered_json& section);
    };
    struct Call {
        std::string kind;  // the journal kind without "attribution."
        nlohmann::ordered_json fields;
    };

    // Starts the client's initialisation timer.
    static std::shared_ptr<SimAttributionService> Create();
    static std::shared_ptr<SimAttributionService> Create(Script script);
    static std::shared_ptr<SimAttributionService> FromConfig();

    bool IsInitialized() const override { return _initialized.load(); }
    void Event(const std::string& name) override;
    void Event(const std::string& name, const nlohmann::ordered_json& parameters) override;
    void InAppPurchase(const StoreProduct& product, const nlohmann::ordered_json& parameters,
                       bool isRestore) override;
    void AdRevenue(const AttributionAdRevenue& record) override;
    void SetCustomUserId(const std::string& userId) override;
    void UnsetCustomUserId() override;
    void SetGlobalProperty(const std::string& name, const std::string& value, bool overrideExisting) override;
    void UnsetGlobalProperty(const std::string& name) override;
    void RegisterDeviceAttributionHandler(DeviceAttributionHandler handler) override;

    // Tests.
    void SetInitialized(bool initialized);
    // Delivers an answer to every registered handler now, on a client thread (this call waits for it).
    void DeliverAttribution(const nlohmann::ordered_json& attributionInfo);
    void SetCallsOutcome(SimOutcome outcome);
    // Events of this name throw at once (as an outcome of throw would), whatever the calls outcome.
    void SetEventFails(const std::string& name, bool fails);
    std::vector<Call> Calls() const;
    std::vector<std::string> EventNames() const;
    std::optional<std::string> CustomUserId() const;
    std::map<std::string, std::string> GlobalProperties() const;
    size_t HandlerCount() const;

  private:
    explicit SimAttributionService(Script script) : _script(std::move(script)) {}
    void Start();
    void Record(const char* kind, nlohmann::ordered_json fields);
    void ThrowIfScriptedToFail(const char* call) const;
    void ThrowIfEventFails(const std::string& name) const;
    void ScheduleAnswerIfReady();

    mutable std::mutex _mutex;
    Script _script;
    std::atomic<bool> _initialized{false};
    bool _answerScheduled = false;
    std::vector<DeviceAttributionHandler> _handlers;
    std::vector<Call> _calls;
    std::optional<std::string> _customUserId;
    std::map<std::string, std::string> _globalProperties;
    std::set<std::string> _failingEvents;
};

}  // namespace services
