#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/async/CancellationToken.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Event.h"
#include "engine/async/SubscriptionToken.h"
#include "engine/async/Task.h"
#include "sdk/analytics/AggregatedAnalyticsLogger.h"
#include "sdk/analytics/AnalyticsSettings.h"
#include "sdk/analytics/EventComboTracker.h"
#include "sdk/analytics/IAnalyticsLogger.h"
#include "sdk/analytics/SingularAnalyticsLogger.h"
#include "sdk/core/ASingletonInitializable.h"
#include "sdk/remoteconfig/CustomSignalsSerializer.h"

namespace Zendrel::RemoteConfig {
class RemoteConfigManager;
}

namespace Zendrel::Analytics {

// The one door through which the application reports analytics. Every call goes to each logger of the fan-out
// list in order (the analytics service, the attribution client, the event collector when enabled); then the
// event's name is counted and the combos that count completes are reported as events of their own. Ready once
// the saved counts are read. Main thread, except where noted.
class AnalyticsManager : public Core::ASingletonInitializable<AnalyticsManager>, public IAnalyticsLogger {
  public:
    static constexpr const char* TypeName = "AnalyticsManager";

    static constexpr const char* IapEventName = "iap";
    static constexpr const char* AdImpressionEventName = "ad_impression";
    static constexpr const char* VirtualCurrencySpentEventName = "spend_virtual_currency";
    static constexpr const char* FirebaseIdEventName = "firebase_id";
    static constexpr const char* FirebaseAnalyticsIdParameterName = "analytics_id";
    static constexpr const char* UserIdsEventName = "user_ids";
    static constexpr const char* ABTestAttributionEventName = "ABTestAttribution";
    static constexpr const char* EventComboRulesKey = "AnalyticsEventComboRules";
    static constexpr const char* DefaultEventComboRulesFileName = "Zendrel.Analytics.eventCount.data";
    static constexpr const char* SingularAnalyticsSettingsKey = "AnalyticsSettingsSingular";
    static constexpr const char* DAYS_SINCE_INSTALL_KEY = "days_since_install";
    static constexpr const char* SESSION_COUNT_KEY = "session_count";

    using AttributionMap = Loggers::SingularAnalyticsLogger::AttributionMap;
    using AttributionCallback = Loggers::SingularAnalyticsLogger::AttributionCallback;
    using ActivatedValues = std::map<std::string, std::string>;

    // The file at DefaultEventComboSaveFilePath and the settings record read now.
    AnalyticsManager();
    explicit AnalyticsManager(std::string eventComboFilePath);
    // No settings: the record is read now (it may be missing too).
    AnalyticsManager(std::string eventComboFilePath, std::optional<AnalyticsSettings> settings);
    ~AnalyticsManager() override;
    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;

    const std::shared_ptr<Loggers::AggregatedAnalyticsLogger>& Loggers() const { return _loggers; }
    void SetLoggers(std::shared_ptr<Loggers::AggregatedAnalyticsLogger> loggers);

    // Fan out, then count. Before the manager is ready they still reach every logger, then throw
    // InvalidOperationException "AnalyticsManager is not initialized.".
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const ParameterMap& parameters) override;
    // Counted as "iap". With fill subscribers, an absent map becomes a new one that they fill.
    void LogInAppPurchase(const services::StoreProduct& product, const ParameterMap& parameters,
                          bool isRestore) override;
    // Counted as "spend_virtual_currency".
    void LogSpendVirtualCurrency(const std::string& currencyName, double amountSpent,
                                 const std::string& itemGroup, const std::string& itemName,
                                 const std::optional<CurrencyBalance>& balance,
                                 const ParameterMap& parameters) override;
    // Keeps a lifetime revenue as the tracked property, then counts "ad_impression".
    void LogAdImpression(const AdImpressionData& data, const ParameterMap& parameters) override;
    // Also the game user id of UserIds. Not counted; never fails for not being ready.
    void SetUserId(const std::optional<std::string>& userId) override;
    void SetUserProperty(const std::string& name, const std::optional<std::string>& value) override;

    // These throw the not-initialised error before the manager is ready.
    EventComboTracker& ComboTracker() const;
    void SetComboRules(ComboRules rules);
    // Truncated toward zero; 0 for a name never counted.
    int32_t GetEventCount(std::string_view name) const;
    void TrackEventCombo(const std::string& name);
    void LogFinishedCombos();

    // Subscribes the A/B-test handler once, waits for remote configuration, then applies the combo rules and
    // the attribution settings of its keys; a missing or unreadable key skips its step. Throws
    // std::invalid_argument naming "remoteConfigManager" when there is none. The manager must outlive the
    // wait.
    engine::Task<> InitializeWithRemoteConfigAsync(RemoteConfig::RemoteConfigManager* remoteConfigManager);
    // Absent does nothing; a later call wins.
    void InitializeWithSettings(const std::optional<AnalyticsSettings::SingularSettings>& singularSettings);

    std::shared_ptr<Loggers::SingularAnalyticsLogger> GetSingularLogger() const;
    const AttributionMap& SingularAttribution() const;
    bool SingularAttributionReceived() const;
    // Ignored (an empty token) when there is no attribution logger.
    engine::SubscriptionToken AddSingularAttributionReceivedEvent(AttributionCallback callback);
    bool RemoveSingularAttributionReceivedEvent(engine::SubscriptionToken token);
    std::optional<std::string> CollectorDeviceId() const;

    // Attribution to remote configuration: each answer becomes custom signals, then (by default) a fresh
    // fetch.
    void SetAttributionAsRemoteConfigCustomSignal(bool enabled);
    void ForwardAttributionToRemoteConfig(const AttributionMap& attribution);
    engine::Task<> SetAttributionSignalsAndFetchAsync(RemoteConfig::CustomSignals signals);

    // Sessions: the pre-fetch hook that counts this session and sends "days_since_install" and
    // "session_count" as custom signals and user properties.
    static engine::Task<> ApplySessionSignalsAsync();
    static int32_t CalculateDaysSinceInstall(int64_t installUnixSeconds, int64_t nowUnixSeconds);
    // Reports the A/B-test variants once per process, at the first activation after the subscription.
    void HandleConfigActivatedForAbTests(const ActivatedValues& values);

    // Subscribers may add parameters to every purchase and ad-impression report; a failing one is logged.
    engine::Event<AnalyticsParameters&> FillInAppPurchaseEventParameters;
    engine::Event<AnalyticsParameters&> FillAdImpressionEventParameters;

    // Cancels the dispose token once.
    void Dispose();
    engine::CancellationToken DisposeToken() const { return _disposeToken; }
    bool AbTestAttributionSent() const { return _abTestAttributionSent.load() != 0; }

    // The path of the count file, set at start-up. Any thread.
    static std::string DefaultEventComboSaveFilePath();
    static void SetDefaultEventComboSaveFilePath(std::string path);
    static const AttributionMap& EmptyStringDictionary();

    // Start-up hooks. SetupSaveFilePath and Register run at subsystem registration;
    // InitializeWithOtherManagers and InitializeSendFirebaseId after the first scene.
    static void SetupSaveFilePath();
    static void Register();
    static void InitializeWithOtherManagers();
    static void InitializeSendFirebaseId();
    // Adds the four hooks to their phases. The program calls it once, before running the load hooks.
    static void RegisterLoadHooks();

  private:
    engine::Task<> InitializeComboTrackerAsync(std::string eventComboFilePath);
    static engine::Task<> InitializeWithOtherManagersAsync();
    static engine::Task<> SendFirebaseIdWhenReadyAsync();
    // Polls once a frame; looks at the token before the object, so a disposed manager never touches a dead
    // one.
    static engine::Task<> WaitUntilReadyAsync(const Core::IInitializable& initializable,
                                              engine::CancellationToken cancellationToken);
    void ThrowIfNotReady() const;
    void FillParameters(engine::Event<AnalyticsParameters&>& fill, ParameterMap& parameters);

    std::shared_ptr<Loggers::AggregatedAnalyticsLogger> _loggers;
    std::shared_ptr<EventComboTracker> _comboTracker;
    engine::CancellationTokenSource _cancelOnDispose;
    engine::CancellationToken _disposeToken;
    bool _disposed = false;
    // Callbacks handed to others hold this weakly, so they do nothing once the manager is gone.
    std::shared_ptr<AnalyticsManager*> _alive;
    bool _abTestAttributionSubscribed = false;
    std::atomic<int32_t> _abTestAttributionSent{0};
    RemoteConfig::RemoteConfigManager* _abTestSource = nullptr;
    std::atomic<uint64_t> _abTestSubscription{0};
    bool _attributionToRemoteConfigEnabled = false;
    engine::SubscriptionToken _attributionForwarding;
    bool _fetchRemoteConfigAfterSettingAttributionSignals = true;
    int _quittingListener = 0;

    static inline std::mutex s_pathLock;
    static inline std::string s_defaultEventComboSaveFilePath;
};

}  // namespace Zendrel::Analytics
