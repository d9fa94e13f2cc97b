/*
 * Puts one entry point in front of a list of loggers and adds event counting, remote configuration
 * and attribution on top. A report goes to the logger list first, then its name goes to the combo
 * tracker, and combos finished by that count re-enter LogEvent. Remote configuration supplies
 * combo rules and attribution settings, while attribution answers and session figures flow back to
 * it as custom signals. Long waits watch the dispose token and callbacks hold _alive weakly, so
 * late work can tell that the manager is gone. The default save path must be set before a
 * default-constructed manager takes it.
 */
#include "sdk/analytics/AnalyticsManager.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "engine/async/OperationCanceledException.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "sdk/analytics/AbTestAttribution.h"
#include "sdk/analytics/CollectorAnalyticsLogger.h"
#include "sdk/analytics/FirebaseAnalyticsLogger.h"
#include "sdk/analytics/IAnalyticsLoggerExtensions.h"
#include "sdk/analytics/SessionSaveDataController.h"
#include "sdk/analytics/UserIds.h"
#include "sdk/core/ApplicationUtils.h"
#include "sdk/core/IInitializableExtensions.h"
#include "sdk/core/TaskExtensions.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"

namespace Zendrel::Analytics {
namespace {

using RemoteConfig::RemoteConfigManager;

// Both tick counts are cut to whole seconds before the subtraction, so the result carries no
// fraction of a second.
int64_t UnixSecondsNow() {
    return engine::Clock::UtcNowTicks() / engine::kTicksPerSecond -
           engine::kUnixEpochTicks / engine::kTicksPerSecond;
}

}  // namespace

AnalyticsManager::AnalyticsManager() : AnalyticsManager(DefaultEventComboSaveFilePath(), std::nullopt) {}

AnalyticsManager::AnalyticsManager(std::string eventComboFilePath)
    : AnalyticsManager(std::move(eventComboFilePath), std::nullopt) {}

// Members are built in the order the class declares them: _cancelOnDispose comes before
// _disposeToken, which is taken from it, and _alive exists before the body hands out weak copies.
AnalyticsManager::AnalyticsManager(std::string eventComboFilePath, std::optional<AnalyticsSettings> settings)
    : _loggers(std::make_shared<Loggers::AggregatedAnalyticsLogger>()),
      _disposeToken(_cancelOnDispose.Token()),
      _alive(std::make_shared<AnalyticsManager*>(this)) {
    _loggers->RegisterLogger(std::make_shared<Loggers::FirebaseAnalyticsLogger>());
    _loggers->RegisterLogger(std::make_shared<Loggers::SingularAnalyticsLogger>(_disposeToken));
    // The default record may be absent as well, so settings can still be empty here and each later
    // use checks it.
    if (!settings) settings = AnalyticsSettings::DefaultSettings();
    // Without settings the collector is asked with a null pointer; when Create returns nothing, no
    // collector joins the list.
    if (auto collector =
            Collector::CollectorAnalyticsLogger::Create(settings ? &settings->Collector : nullptr)) {
        _loggers->RegisterLogger(std::move(collector));
    }
    // Has to follow the registrations above, because it searches the list for the attribution
    // logger and subscribes to it.
    if (settings) InitializeWithSettings(settings->Singular);

    // Worker writes may not get to run once the application quits: the last counts are written then.
    _quittingListener = engine::Application::AddQuittingListener([alive = std::weak_ptr(_alive)] {
        // The weak handle yields nothing once the destructor has dropped _alive, and the tracker
        // is still null if loading has not begun.
        auto self = alive.lock();
        if (self && (*self)->_comboTracker) (*self)->_comboTracker->Flush();
    });

    if (settings && settings->InitializeAsynchronously) {
        Core::TaskExtensions::Forget(InitializeComboTrackerAsync(std::move(eventComboFilePath)));
    } else {
        // On this path, which is also taken when there are no settings, the manager is ready as
        // soon as the constructor returns.
        _comboTracker = EventComboTracker::Create(std::move(eventComboFilePath), true);
        SetIsInitialized(true);
    }
}

AnalyticsManager::~AnalyticsManager() {
    // Dropped before the cancellation, so a callback that runs as a result of it already finds the
    // manager gone.
    _alive.reset();
    Dispose();
    // Zero is the initial value and means that no listener was added.
    if (_quittingListener != 0) engine::Application::RemoveListener(_quittingListener);
}

// The path is taken by value so that the coroutine owns it across its suspension.
engine::Task<> AnalyticsManager::InitializeComboTrackerAsync(std::string eventComboFilePath) {
    // A local copy, because the check after the wait must not read a member of an object that may
    // be destroyed.
    const engine::CancellationToken token = _disposeToken;
    auto tracker = EventComboTracker::Create();
    tracker->SetSaveFilePath(std::move(eventComboFilePath));
    // The local pointer and the member share one tracker, so the load keeps its target even if the
    // manager goes away first.
    _comboTracker = tracker;
    auto load = tracker->LoadAsync(token);
    co_await load;
    // Disposed meanwhile: the read ends silently and this object may be gone.
    if (token.IsCancellationRequested()) co_return;
    SetIsInitialized(true);
}

// Runs its body once: an explicit call followed by the destructor cancels a single time.
// Cancelling ends the polling waits that hold this token.
void AnalyticsManager::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _cancelOnDispose.Cancel();
    _cancelOnDispose.Dispose();
}

void AnalyticsManager::SetLoggers(std::shared_ptr<Loggers::AggregatedAnalyticsLogger> loggers) {
    // A null argument becomes an empty list, which keeps _loggers non-null; the reporting methods
    // dereference it unchecked.
    _loggers = loggers ? std::move(loggers) : std::make_shared<Loggers::AggregatedAnalyticsLogger>();
}

void AnalyticsManager::ThrowIfNotReady() const {
    Core::IInitializableExtensions::ThrowIfNotInitialized(*this);
}

// ---- Events

void AnalyticsManager::LogEvent(const std::string& name) {
    // The loggers come first because the counting step throws while the manager is not ready, and
    // the report would otherwise be lost.
    _loggers->LogEvent(name);
    TrackEventCombo(name);
}

void AnalyticsManager::LogEvent(const std::string& name, const ParameterMap& parameters) {
    _loggers->LogEvent(name, parameters);
    // Only the name is counted; the parameters have no influence on combos.
    TrackEventCombo(name);
}

// Takes the pointer by reference so that a newly made map reaches the caller's local copy. If a
// map was passed in, subscribers write into that same shared object.
void AnalyticsManager::FillParameters(engine::Event<AnalyticsParameters&>& fill, ParameterMap& parameters) {
    // With no subscribers an absent map stays absent instead of turning into an empty one.
    if (fill.Count() == 0) return;
    if (!parameters) parameters = MakeParameters();
    fill.SafeInvoke(*parameters);
}

void AnalyticsManager::LogInAppPurchase(const services::StoreProduct& product, const ParameterMap& parameters,
                                        bool isRestore) {
    // Copies the pointer, not the entries: additions by subscribers show up in the map the
    // application passed.
    ParameterMap map = parameters;
    FillParameters(FillInAppPurchaseEventParameters, map);
    _loggers->LogInAppPurchase(product, map, isRestore);
    TrackEventCombo(IapEventName);
}

void AnalyticsManager::LogSpendVirtualCurrency(const std::string& currencyName, double amountSpent,
                                               const std::string& itemGroup, const std::string& itemName,
                                               const std::optional<CurrencyBalance>& balance,
                                               const ParameterMap& parameters) {
    _loggers->LogSpendVirtualCurrency(currencyName, amountSpent, itemGroup, itemName, balance, parameters);
    TrackEventCombo(VirtualCurrencySpentEventName);
}

void AnalyticsManager::LogAdImpression(const AdImpressionData& data, const ParameterMap& parameters) {
    ParameterMap map = parameters;
    FillParameters(FillAdImpressionEventParameters, map);
    _loggers->LogAdImpression(data, map);
    // The revenue is stored before the event is counted, so the combo check inside TrackEventCombo
    // already works with the new value.
    if (data.LifetimeRevenue) {
        ThrowIfNotReady();
        _comboTracker->SetPropertyValue(EventComboTracker::TrackedProperty::LifetimeRevenue,
                                        *data.LifetimeRevenue);
    }
    TrackEventCombo(AdImpressionEventName);
}

void AnalyticsManager::SetUserId(const std::optional<std::string>& userId) {
    UserId::UserIds::SetUserId(userId);
    _loggers->SetUserId(userId);
}

void AnalyticsManager::SetUserProperty(const std::string& name, const std::optional<std::string>& value) {
    _loggers->SetUserProperty(name, value);
}

// ---- Combos

EventComboTracker& AnalyticsManager::ComboTracker() const {
    ThrowIfNotReady();
    return *_comboTracker;
}

// The rules are frozen in a shared const object. This method reports nothing itself; combos that
// the new rules make complete are looked for at the next counted event.
void AnalyticsManager::SetComboRules(ComboRules rules) {
    ThrowIfNotReady();
    _comboTracker->SetKnownCombos(std::make_shared<const ComboRules>(std::move(rules)));
}

int32_t AnalyticsManager::GetEventCount(std::string_view name) const {
    ThrowIfNotReady();
    // The tracker keeps counts as floating numbers. A count of 2.9 gives 2, and 3e9 is held at
    // 2147483647.
    const double count = std::trunc(_comboTracker->GetCount(name));
    if (std::isnan(count)) return 0;
    // The range tests come before the cast because converting an out-of-range double to an integer
    // is undefined behaviour.
    if (count >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    if (count <= static_cast<double>(INT32_MIN)) return INT32_MIN;
    return static_cast<int32_t>(count);
}

void AnalyticsManager::TrackEventCombo(const std::string& name) {
    ThrowIfNotReady();
    // Counting must precede the search, or a combo completed by this very event would wait for the
    // next one.
    _comboTracker->IncrementCount(name);
    LogFinishedCombos();
}

// Recursive through LogEvent and TrackEventCombo. If event A finishes combo B, reporting B counts
// B and starts a nested search, which may report C before this loop asks for its next combo.
void AnalyticsManager::LogFinishedCombos() {
    ThrowIfNotReady();
    // Reporting a combo counts its own name, so it is not finished any more; one event can finish a chain.
    auto combos = _comboTracker->GetFinishedCombos();
    while (auto combo = combos.Next())
        LogEvent(*combo);
}

// ---- Remote configuration and attribution settings

engine::Task<> AnalyticsManager::WaitUntilReadyAsync(const Core::IInitializable& initializable,
                                                     engine::CancellationToken cancellationToken) {
    for (;;) {
        // Throws instead of returning, so the caller's code after the wait does not run against a
        // manager that was disposed.
        if (cancellationToken.IsCancellationRequested()) throw engine::OperationCanceledException();
        // An object that is already ready ends the wait without giving up a single frame.
        if (initializable.IsInitialized()) co_return;
        co_await engine::Yield();
    }
}

engine::Task<> AnalyticsManager::InitializeWithRemoteConfigAsync(RemoteConfigManager* remoteConfigManager) {
    if (!remoteConfigManager)
        throw std::invalid_argument("Value cannot be null. (Parameter 'remoteConfigManager')");
    const engine::CancellationToken token = _disposeToken;
    // The flag keeps a repeated call from subscribing again. Subscribing before the wait below
    // means an activation that happens during the wait still reaches the handler.
    if (!_abTestAttributionSubscribed) {
        _abTestAttributionSubscribed = true;
        _abTestSource = remoteConfigManager;
        _abTestSubscription = remoteConfigManager->AddOnConfigActivated(
            [alive = std::weak_ptr(_alive)](const ActivatedValues& values) {
                if (auto self = alive.lock()) (*self)->HandleConfigActivatedForAbTests(values);
            });
    }
    // Each wait ends as cancelled once this manager is disposed, before it could touch a dead object.
    auto remoteReady = WaitUntilReadyAsync(*remoteConfigManager, token);
    co_await remoteReady;

    nlohmann::ordered_json rulesJson;
    if (remoteConfigManager->TryGetObject(EventComboRulesKey, rulesJson)) {
        std::string error;
        if (auto rules = EventComboTracker::ParseComboRules(rulesJson, &error)) {
            // SetComboRules throws until the saved counts are loaded, so the manager waits for its
            // own readiness as well.
            auto ready = WaitUntilReadyAsync(*this, token);
            co_await ready;
            SetComboRules(std::move(*rules));
        } else {
            // Rejected rules are only logged; the attribution settings below are still read.
            engine::Log::Warning(std::string("[Analytics] The remote combo rules are ignored: ") + error);
        }
    }

    AnalyticsSettings::SingularSettings singular;
    if (remoteConfigManager->TryGetObject(SingularAnalyticsSettingsKey, singular))
        InitializeWithSettings(singular);
}

void AnalyticsManager::InitializeWithSettings(
    const std::optional<AnalyticsSettings::SingularSettings>& singular) {
    if (!singular) return;
    // The purchase setting goes to each attribution logger in the list, whereas the accessors
    // further down use just the first one found.
    for (const auto& logger : *_loggers) {
        if (auto attribution = std::dynamic_pointer_cast<Loggers::SingularAnalyticsLogger>(logger)) {
            attribution->SetIgnoreSubscriptionIapEvents(singular->IgnoreSubscriptionIapEvents);
        }
    }
    // Stored before the subscription may be made, so an answer forwarded from then on sees the new
    // choice.
    _fetchRemoteConfigAfterSettingAttributionSignals =
        singular->FetchRemoteConfigAfterSettingAttributionSignals;
    SetAttributionAsRemoteConfigCustomSignal(singular->SetAttributionDataAsFirebaseCustomSignal);
}

// ---- Attribution

std::shared_ptr<Loggers::SingularAnalyticsLogger> AnalyticsManager::GetSingularLogger() const {
    return _loggers->FindFirst<Loggers::SingularAnalyticsLogger>();
}

const AnalyticsManager::AttributionMap& AnalyticsManager::EmptyStringDictionary() {
    // Allocated once and deliberately not freed, so references to it remain valid during static
    // destruction at exit.
    static const auto* empty = new AttributionMap();
    return *empty;
}

// Returns a reference, hence the shared empty map when there is no attribution logger: a local one
// would dangle.
const AnalyticsManager::AttributionMap& AnalyticsManager::SingularAttribution() const {
    auto logger = GetSingularLogger();
    return logger ? logger->Attribution() : EmptyStringDictionary();
}

// False covers two cases, no attribution logger and no answer yet.
bool AnalyticsManager::SingularAttributionReceived() const {
    auto logger = GetSingularLogger();
    return logger && logger->AttributionReceived();
}

engine::SubscriptionToken AnalyticsManager::AddSingularAttributionReceivedEvent(
    AttributionCallback callback) {
    auto logger = GetSingularLogger();
    return logger ? logger->AddAttributionReceivedEvent(std::move(callback)) : engine::SubscriptionToken{};
}

bool AnalyticsManager::RemoveSingularAttributionReceivedEvent(engine::SubscriptionToken token) {
    auto logger = GetSingularLogger();
    return logger && logger->RemoveAttributionReceivedEvent(token);
}

std::optional<std::string> AnalyticsManager::CollectorDeviceId() const {
    auto collector = _loggers->FindFirst<Collector::CollectorAnalyticsLogger>();
    return collector ? collector->DeviceId() : std::nullopt;
}

void AnalyticsManager::SetAttributionAsRemoteConfigCustomSignal(bool enabled) {
    // Repeating the current state changes nothing; a second subscription would forward each answer
    // twice.
    if (enabled == _attributionToRemoteConfigEnabled) return;
    _attributionToRemoteConfigEnabled = enabled;
    if (enabled) {
        _attributionForwarding = AddSingularAttributionReceivedEvent(
            [alive = std::weak_ptr(_alive)](const AttributionMap& attribution) {
                if (auto self = alive.lock()) (*self)->ForwardAttributionToRemoteConfig(attribution);
            });
    } else {
        RemoveSingularAttributionReceivedEvent(_attributionForwarding);
        // Clears the token so that it no longer refers to the removed subscription.
        _attributionForwarding = {};
    }
}

void AnalyticsManager::ForwardAttributionToRemoteConfig(const AttributionMap& attribution) {
    // An empty answer sends no signals and so triggers no fetch either.
    if (attribution.empty()) return;
    RemoteConfig::CustomSignals signals;
    for (const auto& [name, value] : attribution)
        signals.emplace_back(name, AnalyticsValue(value));
    // The signals own copies of names and values, because the detached task can outlast the map
    // this callback was given.
    Core::TaskExtensions::Forget(SetAttributionSignalsAndFetchAsync(std::move(signals)));
}

engine::Task<> AnalyticsManager::SetAttributionSignalsAndFetchAsync(RemoteConfig::CustomSignals signals) {
    const engine::CancellationToken token = _disposeToken;
    auto send = RemoteConfigManager::Instance().SetCustomSignalsAsync(std::move(signals));
    co_await send;
    // The manager may have been destroyed during the send. The local token is checked before the
    // next line reads a member.
    token.ThrowIfCancellationRequested();
    if (_fetchRemoteConfigAfterSettingAttributionSignals) {
        // Fetching comes after the send so that the request can take the new signals into account.
        auto fetch = RemoteConfigManager::Instance().FetchAndActivateAsync();
        co_await fetch;
    }
}

// ---- Sessions and A/B attribution

int32_t AnalyticsManager::CalculateDaysSinceInstall(int64_t installUnixSeconds, int64_t nowUnixSeconds) {
    // A clock set back to before the install gives 0. It also ensures that the unsigned
    // subtraction below yields the true distance.
    if (nowUnixSeconds <= installUnixSeconds) return 0;
    // The difference of any two 64-bit values fits in 64 unsigned bits.
    const uint64_t elapsed =
        static_cast<uint64_t>(nowUnixSeconds) - static_cast<uint64_t>(installUnixSeconds);
    // Counts full periods of 24 hours, not calendar days: 172'800 elapsed seconds give 2, and
    // 172'799 give 1.
    const uint64_t days = elapsed / 86'400;
    // The quotient can reach about 2.1e14, far beyond 32 bits, so it is capped before the cast.
    return days > static_cast<uint64_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(days);
}

engine::Task<> AnalyticsManager::ApplySessionSignalsAsync() {
    SessionSaveDataController controller;
    // A reference into the controller: the changes made through it are what Save writes.
    SessionSaveData& data = controller.SaveData;
    const int64_t now = UnixSecondsNow();
    // Zero stands for no install time recorded yet. The first session stores the current time and
    // therefore reports 0 days.
    if (data.InstallUnixSeconds == 0) data.InstallUnixSeconds = now;
    const int32_t days = CalculateDaysSinceInstall(data.InstallUnixSeconds, now);
    // Stays at the maximum instead of overflowing.
    if (data.SessionCount < INT32_MAX) data.SessionCount += 1;
    // Saved before the send, so this session remains counted whatever becomes of the request.
    controller.Save();
    const int32_t sessions = data.SessionCount;

    RemoteConfig::CustomSignals signals{{DAYS_SINCE_INSTALL_KEY, days}, {SESSION_COUNT_KEY, sessions}};
    auto send = RemoteConfigManager::Instance().SetCustomSignalsAsync(std::move(signals));
    co_await send;

    // Straight to the loggers: these do not count as events.
    const auto loggers = Instance().Loggers();
    // User properties are text, so the same two numbers are converted here after going out as
    // integers in the signals.
    loggers->SetUserProperty(DAYS_SINCE_INSTALL_KEY, std::to_string(days));
    loggers->SetUserProperty(SESSION_COUNT_KEY, std::to_string(sessions));
}

void AnalyticsManager::HandleConfigActivatedForAbTests(const ActivatedValues& values) {
    // The exchange hands the subscription id to one caller only. Should an activation arrive
    // before the id is stored, it reads 0 and leaves the removal to a later activation.
    if (const uint64_t subscription = _abTestSubscription.exchange(0); subscription != 0 && _abTestSource) {
        _abTestSource->RemoveOnConfigActivated(subscription);
    }
    // Set before the variants are extracted, so an activation without any also uses up the single
    // report.
    if (_abTestAttributionSent.exchange(1) != 0) return;
    auto parameters = AbTestAttribution::ExtractParameters(&values);
    if (!parameters->empty()) LogEvent(ABTestAttributionEventName, parameters);
}

// ---- Start-up

std::string AnalyticsManager::DefaultEventComboSaveFilePath() {
    std::lock_guard lock(s_pathLock);
    return s_defaultEventComboSaveFilePath;
}

void AnalyticsManager::SetDefaultEventComboSaveFilePath(std::string path) {
    // The lock protects the string itself; managers already constructed keep the path they were
    // given.
    std::lock_guard lock(s_pathLock);
    s_defaultEventComboSaveFilePath = std::move(path);
}

void AnalyticsManager::SetupSaveFilePath() {
    SetDefaultEventComboSaveFilePath(
        (std::filesystem::path(engine::Application::persistentDataPath()) / DefaultEventComboRulesFileName)
            .string());
}

void AnalyticsManager::Register() {
    RemoteConfigManager::RegisterPreFetchHook(&AnalyticsManager::ApplySessionSignalsAsync);
}

engine::Task<> AnalyticsManager::InitializeWithOtherManagersAsync() {
    // Uses the application's quit token, since no manager is needed yet at this point.
    auto load = AnalyticsSettings::GetDefaultSettingsAsync(Core::ApplicationUtils::QuitCancellationToken());
    auto settings = co_await load;
    // Only a record that switches loading off stops here; a missing record lets the start-up go
    // on.
    if (settings && !settings->InitializeOnLoad) co_return;
    auto& manager = Instance();
    Core::TaskExtensions::Forget(manager.InitializeWithRemoteConfigAsync(&RemoteConfigManager::Instance()));
}

void AnalyticsManager::InitializeWithOtherManagers() {
    Core::TaskExtensions::Forget(InitializeWithOtherManagersAsync());
}

engine::Task<> AnalyticsManager::SendFirebaseIdWhenReadyAsync() {
    const engine::CancellationToken token = Core::ApplicationUtils::QuitCancellationToken();
    // Waits first because an event logged before the manager is ready throws once the loggers have
    // received it.
    auto ready = WaitUntilReadyAsync(Instance(), token);
    co_await ready;
    auto send = IAnalyticsLoggerExtensions::SendFirebaseIdAsync(Instance(), token);
    co_await send;
}

void AnalyticsManager::InitializeSendFirebaseId() {
    Core::TaskExtensions::Forget(SendFirebaseIdWhenReadyAsync());
}

void AnalyticsManager::RegisterLoadHooks() {
    // The path has to be in place before the later phase, whose hooks ask for the manager
    // instance.
    engine::Application::RunOnLoad(engine::LoadPhase::SubsystemRegistration,
                                   &AnalyticsManager::SetupSaveFilePath);
    engine::Application::RunOnLoad(engine::LoadPhase::SubsystemRegistration, &AnalyticsManager::Register);
    engine::Application::RunOnLoad(engine::LoadPhase::AfterSceneLoad,
                                   &AnalyticsManager::InitializeWithOtherManagers);
    engine::Application::RunOnLoad(engine::LoadPhase::AfterSceneLoad,
                                   &AnalyticsManager::InitializeSendFirebaseId);
}

}  // namespace Zendrel::Analytics
