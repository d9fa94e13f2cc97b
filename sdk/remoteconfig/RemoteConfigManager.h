#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/text/TimeSpan.h"
#include "sdk/core/ASingletonInitializable.h"
#include "sdk/remoteconfig/CustomSignalsSerializer.h"
#include "sdk/remoteconfig/DictionaryRemoteConfigProvider.h"
#include "sdk/remoteconfig/FirebaseRemoteConfigProvider.h"
#include "sdk/remoteconfig/IRemoteConfigProvider.h"
#include "sdk/remoteconfig/MulticastCallback.h"
#include "sdk/remoteconfig/RemoteConfigValue.h"
#include "sdk/remoteconfig/WaterfallRemoteConfigProvider.h"

namespace Zendrel::RemoteConfig {

// Where every tuning value is read: a waterfall of the remote provider (values of the remote service once
// activated) and the game's in-code defaults, after which the caller's own default applies. Ready when the
// waterfall is, that is when the remote provider's start-up chain has ended in any outcome; look-ups are
// answered in every state. Main thread, except RegisterPreFetchHook and the OnConfigActivated subscription.
class RemoteConfigManager : public Core::ASingletonInitializable<RemoteConfigManager>,
                            public IRemoteConfigProvider {
  public:
    using PreFetchHook = std::function<engine::Task<>()>;
    using ActivatedValues = Providers::FirebaseRemoteConfigProvider::ActivatedValues;
    using ConfigActivatedCallback = Providers::FirebaseRemoteConfigProvider::ConfigActivatedCallback;

    // The minimum cache age of the start-up fetch.
    static constexpr engine::TimeSpan DefaultCacheExpirationTime{12 * engine::TimeSpan::TicksPerHour};
    // How long one pre-fetch hook may delay the start-up fetch, in seconds of real time.
    static constexpr double PreFetchHookTimeoutSeconds = 3.0;

    // Both take their remote provider from RemoteConfigComposition.
    RemoteConfigManager();
    explicit RemoteConfigManager(std::shared_ptr<RemoteConfigValues> defaultValues);
    // With the given remote provider first (none: defaults only).
    RemoteConfigManager(std::shared_ptr<RemoteConfigValues> defaultValues,
                        std::shared_ptr<IRemoteConfigProvider> remoteProvider);

    const std::shared_ptr<Providers::WaterfallRemoteConfigProvider>& GetProviders() const {
        return _providers;
    }
    // The defaults map itself, not a copy: later changes to it are seen by look-ups.
    void SetDefaultValues(std::shared_ptr<RemoteConfigValues> defaultValues);

    bool TryGetBool(std::string_view key, bool& value) const override;
    bool TryGetInt(std::string_view key, int32_t& value) const override;
    bool TryGetLong(std::string_view key, int64_t& value) const override;
    bool TryGetFloat(std::string_view key, float& value) const override;
    bool TryGetString(std::string_view key, std::optional<std::string>& value) const override;
    // Every provider refreshes at once: for the remote one a fetch with no minimum cache age, activation and
    // a new snapshot. Failures go to the caller.
    engine::Task<> FetchAndActivateAsync() override;
    bool TryGetObjectInto(std::string_view key, RemoteConfigObjectTarget& target) const override;
    bool TryGetStringList(
        std::string_view key, std::optional<std::vector<std::string>>& list,
        std::string_view separatorChars = {},
        Core::StringSplitOptions splitOptions = Core::StringSplitOptions::None) const override;

    // Hands the signals to the remote provider, which sends them to the service; without one, completes at
    // once. Failures (no receiver yet, a native error) go to the caller through the task.
    engine::Task<> SetCustomSignalsAsync(CustomSignals signals);

    // All activated values as text, at every activation (the start-up one and each manual refresh). The first
    // subscription installs the forwarding from the remote provider. Safe from any thread.
    uint64_t AddOnConfigActivated(ConfigActivatedCallback callback);
    bool RemoveOnConfigActivated(uint64_t id);
    void EnsureConfigActivatedForwarding();
    void RaiseConfigActivated(const ActivatedValues& values);
    std::shared_ptr<Providers::FirebaseRemoteConfigProvider> FindFirebaseProvider() const;

    // Pre-fetch hooks run before the start-up fetch, side by side, each bounded by 3 s. A hook may be
    // registered before any manager exists, from any thread; a missing hook is ignored.
    static void RegisterPreFetchHook(PreFetchHook hook);
    // Never fails.
    static engine::Task<> RunPreFetchHooksAsync();
    // Logs a time-out as a warning and a failure as an error; never fails.
    static engine::Task<> RunOneAsync(PreFetchHook hook, double timeoutSeconds);

    // Run-on-load hook of the after-first-scene phase: creates the manager when the settings record exists
    // and asks for it.
    static void RuntimeInitialize();
    // Adds RuntimeInitialize to the after-first-scene phase.
    static void RegisterLoadHooks();
    // Tests only.
    static void ResetPreFetchHooksForTests();

  private:
    using ActivatedList = Internal::MulticastCallback<const ActivatedValues&>;

    std::shared_ptr<Providers::WaterfallRemoteConfigProvider> _providers;
    // Shared with the forwarding installed on the remote provider, which may outlive a test's manager.
    std::shared_ptr<ActivatedList> _onConfigActivated = std::make_shared<ActivatedList>();
    std::shared_ptr<Providers::DictionaryRemoteConfigProvider> _defaultProvider;

    static inline std::mutex s_preFetchLock;
    static inline std::vector<PreFetchHook> s_preFetchHooks;
};

}  // namespace Zendrel::RemoteConfig
