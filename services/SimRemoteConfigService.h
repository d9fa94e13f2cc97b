#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "services/IRemoteConfigService.h"
#include "services/RemoteConfigCache.h"
#include "services/SimOutcome.h"

namespace services {

// The simulated remote-configuration service. Like the real client it keeps what it fetched, when, and what
// is active in the data folder ("remote_config_sim.json"), so the first activation of a launch uses what the
// previous launch fetched and the minimum cache age holds across launches.
//
// Journal: "remote_config.fetch" {minimumCacheAgeSeconds, outcome: fetched | cached | failure | never |
// throw, latency, errorCode}, "remote_config.activate" {outcome, latency},
// "remote_config.add_update_listener", "remote_config.remove_update_listener", "remote_config.update" {keys,
// errorCode}. AllValues is a read made from a worker, where a journal line would land on a random frame; it
// is not journaled.
//
// Always owned by a shared pointer (pending answers keep it alive).
class SimRemoteConfigService final : public IRemoteConfigService,
                                     public std::enable_shared_from_this<SimRemoteConfigService> {
  public:
    static constexpr const char* kFileName = "remote_config_sim.json";

    struct ScriptedUpdate {
        double afterSeconds = 0.0;  // after the first listener is added
        ConfigUpdateNotice notice;
    };

    // The "remoteConfig" section of the services configuration:
    // {"values": {key: value}, "defaults": {key: value}, "fetch": outcome, "activate": outcome,
    //  "updates": [{"after": s, "keys": [...], "errorCode": n}]}. Values that are not texts are kept as their
    // JSON text ("true", "3", "2.5"). Bad members are logged and skipped.
    struct Script {
        std::map<std::string, std::string> serverValues;   // what a fetch brings
        std::map<std::string, std::string> inAppDefaults;  // defaults set inside the client (source Default)
        SimOutcome fetch;
        SimOutcome activate;
        std::vector<ScriptedUpdate> updates;

        static Script FromJson(const nlohmann::ordered_json& section);
    };

    // dataFolder empty: nothing is kept between launches.
    static std::shared_ptr<SimRemoteConfigService> Create(Script script, std::filesystem::path dataFolder);
    // From ServicesConfig "remoteConfig" and the application's persistent data folder.
    static std::shared_ptr<SimRemoteConfigService> FromConfig();

    engine::Task<bool> ActivateAsync() override;
    engine::Task<> FetchAsync(engine::TimeSpan minimumCacheAge) override;
    ValueMap AllValues() const override;
    uint64_t AddConfigUpdateListener(UpdateListener listener) override;
    void RemoveConfigUpdateListener(uint64_t id) override;

    // Scripting from tests. Queued outcomes answer the next calls, in order, before the script's own.
    void SetServerValues(std::map<std::string, std::string> values);
    void QueueFetch(SimOutcome outcome);
    void QueueActivate(SimOutcome outcome);
    // Delivers a notice to the current listeners at the next frame.
    void PushUpdate(ConfigUpdateNotice notice);

    size_t ListenerCount() const;
    int FetchCalls() const;
    int ActivateCalls() const;
    std::filesystem::path FilePath() const;

  private:
    using Snapshot = RemoteConfigCache::Snapshot;

    SimRemoteConfigService(Script script, std::filesystem::path dataFolder);
    void Load();
    void PersistLocked() const;
    SimOutcome Take(std::deque<SimOutcome>& queue, const SimOutcome& fallback);
    void Deliver(const ConfigUpdateNotice& notice);

    mutable std::mutex _mutex;
    Script _script;
    std::filesystem::path _folder;
    Snapshot _fetched;
    Snapshot _active;
    std::deque<SimOutcome> _fetchQueue;
    std::deque<SimOutcome> _activateQueue;
    std::map<uint64_t, UpdateListener> _listeners;
    uint64_t _nextListenerId = 1;
    bool _updatesScheduled = false;
    int _fetchCalls = 0;
    int _activateCalls = 0;
};

}  // namespace services
