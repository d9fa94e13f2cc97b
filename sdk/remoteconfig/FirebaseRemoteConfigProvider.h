#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/CancellationTokenRegistration.h"
#include "engine/async/Task.h"
#include "sdk/core/AInitializable.h"
#include "sdk/remoteconfig/CustomSignalsSerializer.h"
#include "sdk/remoteconfig/IRemoteConfigProvider.h"
#include "sdk/remoteconfig/MulticastCallback.h"
#include "sdk/remoteconfig/RemoteConfigUpdate.h"
#include "services/IRemoteConfigService.h"

namespace Zendrel::RemoteConfig::Providers {

// Adapts the remote-configuration service. Its start-up chain (started by Create) waits for the platform
// bootstrap gate, activates what the last launch fetched, runs the pre-fetch hooks, fetches with a 12 h
// minimum cache age, activates and takes a snapshot, and listens for update notices; it ends ready in every
// outcome. Reads answer only from the snapshot, and only for values that came from the service itself (not
// its in-app defaults); before the first snapshot every read is not found. Main thread.
class FirebaseRemoteConfigProvider : public Core::AInitializable,
                                     public IRemoteConfigProvider,
                                     public std::enable_shared_from_this<FirebaseRemoteConfigProvider> {
  public:
    using ServiceValues = services::IRemoteConfigService::ValueMap;
    using ActivatedValues = std::map<std::string, std::string>;
    using ConfigActivatedCallback = std::function<void(const ActivatedValues&)>;

    // What the chain talks to; RemoteConfigComposition fills it for the program.
    struct Dependencies {
        // The service's default client, taken at step 2 of the chain.
        std::function<std::shared_ptr<services::IRemoteConfigService>()> client;
        // The platform bootstrap gate.
        std::shared_ptr<const Core::IInitializable> gate;
        // Stops the chain, manual refreshes and update listening (the quit token).
        engine::CancellationToken quitToken;
    };

    // Constructs the provider and starts its start-up chain, fire-and-forget.
    static std::shared_ptr<FirebaseRemoteConfigProvider> Create(Dependencies dependencies);

    // The snapshot of the last activation; null before the first one.
    const ServiceValues* RemoteValues() const { return _remoteValues.get(); }
    // None when there is no snapshot, no such key, or the value is one of the service's in-app defaults.
    const services::ConfigValue* GetConfig(std::string_view key) const;

    bool TryGetBool(std::string_view key, bool& value) const override;
    // The low 32 bits of the 64-bit reading, without a range check: 4294967297 reads as 1.
    bool TryGetInt(std::string_view key, int32_t& value) const override;
    bool TryGetLong(std::string_view key, int64_t& value) const override;
    // The double reading narrowed to a float.
    bool TryGetFloat(std::string_view key, float& value) const override;
    bool TryGetString(std::string_view key, std::optional<std::string>& value) const override;
    bool TryGetDouble(std::string_view key, double& value) const;

    // Manual refresh: a fetch that always asks the service, then activation and a new snapshot. Before the
    // chain has taken the client it completes at once and does nothing. Failures go to the caller.
    engine::Task<> FetchAndActivateAsync() override;
    // Activate, read every value on a worker into the snapshot, then raise OnConfigActivated.
    engine::Task<> ActivateAndCacheAsync(engine::CancellationToken cancellationToken);
    engine::Task<> InitializeAsync(engine::CancellationToken cancellationToken);

    // Every value of the snapshot (in-app defaults included) as text. A subscriber's failure goes to whoever
    // activated.
    uint64_t AddOnConfigActivated(ConfigActivatedCallback callback) {
        return _onConfigActivated.Add(std::move(callback));
    }
    bool RemoveOnConfigActivated(uint64_t id) { return _onConfigActivated.Remove(id); }
    void RaiseConfigActivated();
    // Subscribes the manager's forwarding once; ConfigActivatedForwardingHooked tells whether it is.
    void SetupConfigActivatedForwarding(ConfigActivatedCallback callback);
    bool ConfigActivatedForwardingHooked() const { return _configActivatedForwardingHooked; }

    // Receives each update notice as it arrives, on the service's thread; nothing in the SDK sets it.
    std::function<void(const RemoteConfigUpdate&)> OnConfigUpdate;
    void SubscribeToConfigUpdates();
    void UnsubscribeFromConfigUpdates();
    void HandleConfigUpdate(const services::ConfigUpdateNotice& notice);
    bool IsListeningForUpdates() const { return _updateListener != 0; }

    // Serialises the signals and sends them through the custom-signals bridge; the task is the bridge's.
    engine::Task<bool> SetCustomSignalsAsync(const CustomSignals& signals);

  private:
    explicit FirebaseRemoteConfigProvider(Dependencies dependencies);

    Dependencies _dependencies;
    std::shared_ptr<const ServiceValues> _remoteValues;
    std::shared_ptr<services::IRemoteConfigService> _firebaseRemoteConfig;
    Internal::MulticastCallback<const ActivatedValues&> _onConfigActivated;
    bool _configActivatedForwardingHooked = false;
    uint64_t _updateListener = 0;
    engine::CancellationTokenRegistration _unsubscribeAtQuit;
};

}  // namespace Zendrel::RemoteConfig::Providers
